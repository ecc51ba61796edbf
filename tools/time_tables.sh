#!/usr/bin/env bash
# Times whole runs of the almanac printing long tables from a script: Sidereal times for 30,000
# lines (every 10 minutes from 1987 January 1, longitude 10 E) and apparent places of the Moon
# for 10,000 lines (every 10 minutes), 75 and 80 lines a page with Continue between pages. For
# each table: the median wall-clock and processor (user + system) time of a run, the processor
# time per line, and the peak memory (maximum resident set size from /usr/bin/time -v) of a run
# of the whole table and of a tenth of it, which should be the same.
# Usage: tools/time_tables.sh [path/to/zenv87] [runs] [cpu to pin to]
# The pinning tool runs the timing tool, not the other way round, so that only the almanac's own
# process is timed (taskset's start-up, about a millisecond here, is not counted).
set -euo pipefail
exe=${1:-build/zenv87}
runs=${2:-11}
cpu=${3:-}
pin=()
if [[ -n $cpu ]]; then pin=(taskset -c "$cpu"); fi

# script PREFIX PAGES: the answers that start the table, Continue for each further page, QUIT.
script() {
  printf '%s' "$1"
  for ((p = 1; p < $2; p++)); do printf 'C\n'; done
  printf 'Q\n'
}

# measure NAME LINES SCRIPT_FILE SHORT_SCRIPT_FILE
measure() {
  local walls=() cpus=() peak=0 short_peak=0 out
  for ((i = 0; i < runs; i++)); do
    out=$({ "${pin[@]}" /usr/bin/time -f '%e %U %S %M' "$exe" <"$3" >/dev/null; } 2>&1 | tail -1)
    read -r wall user sys rss <<<"$out"
    walls+=("$wall")
    if command -v perf >/dev/null; then  # processor time to the microsecond
      user=$("${pin[@]}" perf stat -x, -e task-clock "$exe" <"$3" 2>&1 >/dev/null |
        awk -F, '/task-clock/ { print $1 / 1000 }')
      sys=0
    fi
    cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.6f", u + s }')")
    ((rss > peak)) && peak=$rss
  done
  out=$({ "${pin[@]}" /usr/bin/time -f '%M' "$exe" <"$4" >/dev/null; } 2>&1 | tail -1)
  short_peak=$out
  local wall cpu_time
  wall=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  cpu_time=$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  awk -v n="$1" -v l="$2" -v w="$wall" -v c="$cpu_time" -v p="$peak" -v q="$short_peak" -v r="$runs" \
    'BEGIN { printf "%s, %d lines: median %.0f ms wall, %.1f ms processor (%.2f us a line) over %d runs; peak %d KB (%d KB for a tenth)\n", n, l, w * 1000, c * 1000, c * 1e6 / l, r, p, q }'
}

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
script $'3\n870101\n0.001\n75\n10\n' 400 >"$dir/sidereal"
script $'3\n870101\n0.001\n75\n10\n' 40 >"$dir/sidereal_short"
script $'1\nA\nMoon\n870101\n0.001\n80\n' 125 >"$dir/moon"
script $'1\nA\nMoon\n870101\n0.001\n80\n' 13 >"$dir/moon_short"
measure "Sidereal times" 30000 "$dir/sidereal" "$dir/sidereal_short"
measure "Moon, apparent places" 10000 "$dir/moon" "$dir/moon_short"
