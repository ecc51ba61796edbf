# Refuses a case of a parameterised test that GoogleTest numbers instead of naming: such a
# case changes name when cases are added, and CTest shows it with a dump of its parameter.
# Give INSTANTIATE_TEST_SUITE_P a name generator (tests/case_names.h).
# Usage: cmake -DTESTS=path/to/almanac_tests -P check_case_names.cmake
execute_process(COMMAND "${TESTS}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TESTS} --gtest_list_tests failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(numbered "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ /]+/[0-9]+)( |$)")
    string(APPEND numbered "  ${suite}.${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(numbered)
  message(FATAL_ERROR "Parameterised cases without a name:\n${numbered}")
endif()
message(STATUS "Every parameterised case has a name")
