#!/usr/bin/env bash
# Two headless autopilot runs with the same seed on the same fresh data folder print the
# same transcript, line for line: game times, levels, coins and the seed itself.
#   seed_replay_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

for run in 1 2; do
  rm -rf "$work/data"
  "$game" --headless --autoplay --levels 2 --seed 20261225 --data-dir "$work/data" >"$work/run$run.txt" 2>"$work/run$run.log"
  status=$?
  [[ $status -eq 0 ]] || { tail -20 "$work/run$run.log"; fail "run $run exited $status"; }
done
grep -q '^.*seed 20261225' "$work/run1.txt" || fail "the transcript does not name the seed"
grep -q '"seed":20261225' "$work/run1.txt" || fail "the summary does not name the seed"
diff "$work/run1.txt" "$work/run2.txt" >"$work/diff.txt" || { head -40 "$work/diff.txt"; fail "the transcripts differ"; }
echo "seed replay: $(wc -l <"$work/run1.txt") transcript lines identical in both runs"
