#!/usr/bin/env bash
# Times whole runs of the almanac that print a Rise, set and transit table of the Moon for 390
# days from 1986 December 17 (the table stops at the end of the ephemeris span after 384 days)
# and quit: prints the median wall-clock time of one run in milliseconds.
# Usage: tools/time_rise_set.sh [path/to/zenv87] [runs]
set -euo pipefail
exe=${1:-build/zenv87}
runs=${2:-51}
script=$'5\nMOON\n861217,390,-90,40\nM\nQ\n'
times=()
for ((i = 0; i < runs; i++)); do
  start=${EPOCHREALTIME/./}  # microseconds, without starting a process
  "$exe" <<<"$script" >/dev/null
  end=${EPOCHREALTIME/./}
  times+=($((end - start)))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
lines=$("$exe" <<<"$script" | grep -ac '^ *19[0-9][0-9] [A-Z][a-z][a-z] ')
echo "median per run: $(( median / 1000 )).$(( median % 1000 / 100 )) ms over $runs runs ($lines lines)"
