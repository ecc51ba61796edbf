#!/usr/bin/env bash
# What `cmake --install` puts under a prefix: the almanac, the catalog tool, the catalog files
# with their data notice, the manual page and the licence; the installed programs run from
# another folder and show VERSION, and the manual pages carry VERSION in their title line and
# format without a warning.
# Usage: install_contents.sh CMAKE BUILD_DIR BINDIR DATA_DESTINATION MANDIR DOCDIR VERSION
set -euo pipefail
cmake=$1 build=$2 bindir=$3 data=$4 mandir=$5 docdir=$6 version=$7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

status=0
for file in "$bindir/zenv87" "$bindir/zenv87-catalog" "$data/STAR1.CAT" "$data/RADIO1.CAT" \
  "$data/MESSIER.CAT" "$data/NOTICE" "$mandir/man1/zenv87.1" "$mandir/man1/zenv87-catalog.1" \
  "$docdir/LICENSE"; do
  if [ ! -f "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

# The manual pages, as man -l formats them, with every warning on.
for page in "$prefix/$mandir/man1/zenv87.1" "$prefix/$mandir/man1/zenv87-catalog.1"; do
  grep -q "^\.TH .* \"zenv87 $version\" " "$page" ||
    { echo "the title line of $page does not carry the version $version" >&2; exit 1; }
  warnings=$(groff -ww -z -man -t "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "groff warns about $page:" >&2
    echo "$warnings" >&2
    exit 1
  fi
  if command -v mandoc >/dev/null; then
    mandoc -T lint "$page" >&2 || { echo "mandoc -T lint finds faults in $page" >&2; exit 1; }
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "man -l warns about $page:" >&2
      echo "$warnings" >&2
      exit 1
    fi
  fi
done

# The installed programs, started from another folder.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/$bindir/zenv87" --version | grep -qx "zenv87 $version"
"$prefix/$bindir/zenv87-catalog" --version | grep -qx "zenv87-catalog $version"
"$prefix/$bindir/zenv87-catalog" list MESSIER.CAT >messier.csv  # found in the installed folder
"$prefix/$bindir/zenv87-catalog" build messier.csv M.CAT --id 'Messier objects again'
printf 'CATALOG\nM.CAT\nN\nCATALOG\n4\nN\nQUIT\n' | "$prefix/$bindir/zenv87" >screen.txt
grep -qF "Catalog ID is Messier objects again" screen.txt
grep -qF "Catalog ID is Messier objects J2000.0 from OpenNGC" screen.txt
echo "installed under $prefix: almanac, catalog tool, catalogs, notice, manual pages, licence"
