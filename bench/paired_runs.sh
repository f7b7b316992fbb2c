#!/usr/bin/env bash
# Whole-process runs of two builds of the game, paired (old, new, old, new, ...) on one pinned
# core, so both see the same machine; prints the median wall time, user+system CPU and peak
# RSS of each, and the load average before and after.
#   bench/paired_runs.sh OLD_BINARY NEW_BINARY [RUNS=5] [CORE=1] -- GAME ARGUMENTS...
# e.g. bench/paired_runs.sh old/shuttle-trails build/shuttle-trails 5 3 -- --headless --autoplay --levels 80 --seed 1
set -euo pipefail
old=$1 new=$2
shift 2
runs=5 core=1
if [[ ${1:-} != -- ]]; then runs=$1; shift; fi
if [[ ${1:-} != -- ]]; then core=$1; shift; fi
[[ ${1:-} == -- ]] && shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < runs; ++i)); do
  for side in old new; do
    binary=$old
    [[ $side == new ]] && binary=$new
    start=$EPOCHREALTIME
    /usr/bin/time -f "%U %S %M" -o "$out/$side.$i" taskset -c "$core" "$binary" "$@" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    # Wall time to the microsecond (time's own is in hundredths), then what time measured.
    echo "$(echo "$end - $start" | bc) $(tail -1 "$out/$side.$i")" >"$out/$side.$i"
  done
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for side in old new; do
  wall=$(cat "$out"/$side.* | awk '{ print $1 }' | median)
  cpu=$(cat "$out"/$side.* | awk '{ print $2 + $3 }' | median)
  rss=$(cat "$out"/$side.* | awk '{ print $4 / 1024 }' | median)
  printf '%s: median of %d: wall %.4f s, cpu %.3f s, peak RSS %.1f MB\n' "$side" "$runs" "$wall" "$cpu" "$rss"
done
