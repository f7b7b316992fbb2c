#!/usr/bin/env bash
# A headless whole-game autoplay, then --analytics-report on the same data folder: the levels
# the report counts as started and completed are the ones the autopilot's summary lists.
#   analytics_report_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$game" --headless --autoplay --levels 2 --data-dir "$work/data" >"$work/play.txt" 2>"$work/play.log"
status=$?
[[ $status -eq 0 ]] || { tail -20 "$work/play.log"; fail "the autoplay exited $status"; }
summary=$(tail -1 "$work/play.txt")
played=$(python3 -c 'import json,sys; print(len(json.loads(sys.argv[1])["levels"]))' "$summary")
completed=$(python3 -c 'import json,sys; print(sum(l["result"] == "complete" for l in json.loads(sys.argv[1])["levels"]))' "$summary")
[[ $played -gt 0 ]] || fail "the autopilot played no level"

"$game" --analytics-report --data-dir "$work/data" >"$work/report.txt" 2>"$work/report.log" || {
  cat "$work/report.log"; fail "--analytics-report failed"; }
cat "$work/report.txt"
grep -q "^Levels: started $played, completed $completed\$" "$work/report.txt" ||
  fail "the report does not say 'started $played, completed $completed'"
grep -q '^Sessions: 1$' "$work/report.txt" || fail "the report does not count the one session"
# Both modes played their first two levels: a line for each mode's level.
for mode in mission parking; do
  for level in 0 1; do
    grep -q "^  $mode LevelNo$level: started 1, completed 1, failed 0" "$work/report.txt" ||
      fail "the report has no line for $mode LevelNo$level"
  done
done
echo "analytics report: $played levels started, $completed completed, as the autopilot says"
