#!/usr/bin/env bash
# The installed almanac finds its catalogs beside itself wherever the installed tree is moved:
# install to a temporary prefix, move the tree, start the program from another folder and open
# catalog 1 (STAR1.CAT) through Catalog definition.
# Usage: relocated_install.sh CMAKE BUILD_DIR BINDIR DATA_DESTINATION
set -euo pipefail
cmake=$1 build=$2 bindir=$3 data=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/configured" >/dev/null
mv "$work/configured" "$work/moved"
mkdir "$work/elsewhere"

# The installed STAR1.CAT becomes a copy of the Messier catalog, so that its header shows
# that the file was found in the installed folder and not in the build folder's copy.
installed=$work/moved/$data
test -f "$installed/STAR1.CAT"
cp "$installed/MESSIER.CAT" "$installed/STAR1.CAT"
want=$(head -c 68 "$installed/MESSIER.CAT" | cut -c 9-)

cd "$work/elsewhere"
printf 'CATALOG\n1\nN\nQUIT\n' | "$work/moved/$bindir/zenv87" >screen.txt
status=0
grep -qF "Successfully opened catalog file STAR1.CAT" screen.txt || status=1
grep -qF "Catalog ID is $want" screen.txt || status=1
if [ "$status" -ne 0 ]; then
  echo "the moved program did not open its installed STAR1.CAT; its screen:" >&2
  cat screen.txt >&2
  exit 1
fi
echo "the program moved to $work/moved opened $installed/STAR1.CAT"
