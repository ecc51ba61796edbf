#!/usr/bin/env bash
# Times whole runs of the almanac that show the menu and quit: prints the mean wall-clock time
# of one run, in microseconds. Usage: tools/time_startup.sh [path/to/zenv87] [runs]
set -euo pipefail
exe=${1:-build/zenv87}
runs=${2:-200}
start=$(date +%s%N)
for ((i = 0; i < runs; i++)); do
  printf 'Q\n' | "$exe" >/dev/null
done
end=$(date +%s%N)
echo "mean wall-clock time per run: $(( (end - start) / runs / 1000 )) microseconds ($runs runs)"
