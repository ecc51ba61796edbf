#!/usr/bin/env bash
# The installed library serves an outside program: install to a temporary prefix, check that
# each installed header compiles on its own, build the example of examples/ against the
# installed CMake package as an outside project, build a small program with the flags of
# `pkg-config --cflags --libs zenv87` (its mean sidereal time against the almanac's), and check that the example prints what the installed
# almanac shows for the same requests (a week of apparent places of Mars, then one day of the
# Moon's rise, transit and set at a place, each asked in a run of its own).
# Usage: library_install.sh CMAKE BUILD_DIR SOURCE_DIR LIBDIR BINDIR CXX [EXTRA_FLAGS]
# EXTRA_FLAGS: compile and link flags the build's own objects need (the sanitizers').
set -euo pipefail
cmake=$1 build=$2 source=$3 libdir=$4 bindir=$5 cxx=$6 extra=${7:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for file in "$libdir/libzenv87.a" "$libdir/cmake/zenv87/zenv87Config.cmake" \
  "$libdir/cmake/zenv87/zenv87ConfigVersion.cmake" "$libdir/pkgconfig/zenv87.pc" \
  include/zenv87/zenv87.h; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

# Machine code in every object of the archive, no link-time optimiser's intermediate code only:
# such an archive would link with the same compiler's link-time optimisation alone.
mkdir "$work/objects"
(cd "$work/objects" && ar x "$prefix/$libdir/libzenv87.a")
for object in "$work"/objects/*.o; do
  if readelf -S "$object" | grep -q '\.gnu\.lto_'; then
    echo "$(basename "$object") of libzenv87.a holds link-time optimisation code" >&2
    exit 1
  fi
done

# Each public header alone, with nothing but the installed include folder.
for header in "$prefix"/include/zenv87/*.h; do
  echo "#include <zenv87/$(basename "$header")>" >"$work/one_header.cpp"
  "$cxx" -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I"$prefix/include" "$work/one_header.cpp" ||
    { echo "$header does not compile on its own" >&2; exit 1; }
done

# The example, an outside CMake project.
"$cmake" -S "$source/examples" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" \
  >"$work/example.log" 2>&1 || { cat "$work/example.log" >&2; exit 1; }
"$cmake" --build "$work/example" >>"$work/example.log" 2>&1 ||
  { cat "$work/example.log" >&2; exit 1; }

# A program built with pkg-config's flags.
if command -v pkg-config >/dev/null; then
  cat >"$work/sidereal.cpp" <<'PROGRAM'
#include <zenv87/zenv87.h>
#include <cstdio>
int main() {
  const zenv87::lib::SiderealTime t = zenv87::lib::sidereal_time(2446947.5);
  std::printf("%.4f\n", t.mean_hours);
}
PROGRAM
  # shellcheck disable=SC2046,SC2086
  "$cxx" -std=c++17 $extra "$work/sidereal.cpp" -o "$work/sidereal" \
    $(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs zenv87)
  # Against the mean sidereal time of the Sidereal times screen (h m s), in hours.
  printf '3\n870601,1,1,0\nM\nQ\n' | "$prefix/$bindir/zenv87" >"$work/sidereal.txt"
  want=$(awk '/^2446947\.50000 / { printf "%.4f\n", $11 + $12 / 60 + $13 / 3600 }' "$work/sidereal.txt")
  got=$("$work/sidereal")
  [ -n "$want" ] && [ "$got" = "$want" ] ||
    { echo "pkg-config program: mean sidereal time '$got', almanac '$want'" >&2; exit 1; }
else
  echo "pkg-config not found: the pkg-config build is skipped (Debian: pkgconf)"
fi

# The example against the almanac's own screens.
"$work/example/mars_and_moon" 1987 6 1 -77 38.9 >"$work/example.txt"
printf '1\n1\nMARS\n870601,1,7\nM\nQ\n' | "$prefix/$bindir/zenv87" >"$work/position.txt"
printf '5\nMOON\n870601,1,-77,38.9\nM\nQ\n' | "$prefix/$bindir/zenv87" >"$work/rise_set.txt"
# Julian date, right ascension and declination of each table line (the same fields of each
# example line).
awk '/^2446[0-9][0-9][0-9]\.[0-9]+  1987 / { print $1, $8, $9, $10, $11, $12, $13, $14 }' \
  "$work/position.txt" >"$work/screen_places.txt"
awk '/^2446[0-9][0-9][0-9]\.[0-9]+ / { print $1, $2, $3, $4, $5, $6, $7, $8 }' \
  "$work/example.txt" >"$work/example_places.txt"
[ "$(wc -l <"$work/screen_places.txt")" -eq 7 ] || { cat "$work/position.txt" >&2; exit 1; }
diff "$work/screen_places.txt" "$work/example_places.txt" >&2 ||
  { echo "the example's places of Mars differ from the almanac's" >&2; exit 1; }
# Rise, transit and set: the table line from its rise on, and the example's last line.
screen_day=$(grep -E '^1987 [A-Z][a-z]{2} [ 0-9][0-9]  2446' "$work/rise_set.txt" | head -1 | cut -c42-)
example_day=$(tail -1 "$work/example.txt")
if [ -z "$screen_day" ] || [ "$screen_day" != "$example_day" ]; then
  echo "the example's Moon day differs from the almanac's:" >&2
  echo "  almanac: '$screen_day'" >&2
  echo "  example: '$example_day'" >&2
  exit 1
fi
echo "the example, built against $prefix, prints the almanac's places and times"
