# Refuses an include that reaches up the layers: a source of one layer folder may include
# headers of its own folder and of the folders below it only (the standard and system headers
# are written in angle brackets and are not looked at). The computing layers include nothing of
# the console besides: they return their results and refusals, and the commands write them.
# Usage: cmake -DSOURCE_DIR=... -DLAYERS="math;console;..." -P check_layers.cmake
set(computing_layers ephemeris astrometry physical)
set(failures "")
foreach(layer IN LISTS LAYERS)
  list(FIND LAYERS "${layer}" level)
  file(GLOB sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]*" folder "${header}")
      list(FIND LAYERS "${folder}" used)
      list(FIND computing_layers "${layer}" computing)
      if(header STREQUAL folder OR used EQUAL -1 OR used GREATER level OR
         (NOT computing EQUAL -1 AND folder STREQUAL "console"))
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(APPEND failures "  ${name} (layer ${layer}) includes \"${header}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes that reach up the layers (${LAYERS}):\n${failures}")
endif()
list(JOIN LAYERS " < " order)
message(STATUS "Every include follows the layers ${order}")
