#!/usr/bin/env bash
# A fresh install played through by the autopilot: all 20 mission levels, then 20 parking
# levels, every one completed, exit 0.
#   whole_game_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$game" --headless --autoplay --levels 20 --seed 7 --data-dir "$work/data" >"$work/run.txt" 2>"$work/run.log"
status=$?
[[ $status -eq 0 ]] || { tail -20 "$work/run.txt"; fail "the run exited $status"; }
summary=$(tail -1 "$work/run.txt")
python3 - "$summary" <<'PY' || fail "the summary is not 20 completed levels of each mode"
import json, sys
run = json.loads(sys.argv[1])
levels = run["levels"]
assert run["complete"] is True and not run["stopped_early"], run
assert [(l["mode"], l["level"]) for l in levels] == [("mission", k) for k in range(20)] + [("parking", k) for k in range(20)], levels
assert all(l["result"] == "complete" for l in levels)
print(f"whole game: {len(levels)} levels completed, {run['coins']} coins, {sum(l['game_seconds'] for l in levels):.0f} game seconds")
PY
# Every run was recorded: the newest 20 (the parking lots, played last) are kept, and the
# completed run of each of the 40 levels is kept for good as its best.
replays=$work/data/replays
[[ $(find "$replays" -maxdepth 1 -name '*.replay' | wc -l) -eq 20 ]] || fail "not 20 replays kept: $(ls "$replays")"
[[ $(find "$replays" -maxdepth 1 -name 'parking-*.replay' | wc -l) -eq 20 ]] || fail "older runs kept over newer ones: $(ls "$replays")"
[[ $(find "$replays/best" -name '*.replay' | wc -l) -eq 40 ]] || fail "not 40 best runs: $(ls "$replays/best")"
