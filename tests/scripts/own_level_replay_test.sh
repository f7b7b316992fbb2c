#!/usr/bin/env bash
# A player's own parking lot plays from the command line after the game's lots, pays
# nothing, is recorded under its own name and plays back to the bit; once its file has
# changed its replay is refused.
#   own_level_replay_test.sh <shuttle-trails binary> <assets folder>
set -uo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

data=$work/data
mkdir -p "$data/levels/parking"
cp "$assets/levels/parking/lot1.json" "$data/levels/parking/Mine.json"
lots=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["levels"]))' "$assets/levels/parking/levels.json")
"$game" --headless --offline --autoplay --parking "$lots" --by-keys --seed 7 --data-dir "$data" >"$work/record.txt" 2>"$work/record.log" ||
  { tail -5 "$work/record.txt" "$work/record.log"; fail "the own lot was not completed"; }
python3 - "$(tail -1 "$work/record.txt")" <<'PY' || fail "the own lot paid coins"
import json, sys
run = json.loads(sys.argv[1])
assert run["result"] == "complete" and run["coins_after"] == run["coins_before"], run
PY
files=("$data"/replays/parking-my-Mine-*.replay)
[[ ${#files[@]} -eq 1 && -f ${files[0]} ]] || fail "no replay under the lot's own name: $(ls "$data/replays")"
[[ -f "$data/replays/best/parking-my-Mine.replay" ]] || fail "the best run is not kept under the lot's own name"
"$game" --headless --replay "${files[0]}" --data-dir "$data" >"$work/replay.txt" 2>"$work/replay.log" ||
  { tail -5 "$work/replay.txt" "$work/replay.log"; fail "the replay did not end as recorded"; }
grep -q '"as_recorded":true' "$work/replay.txt" || fail "the replay differs: $(tail -1 "$work/replay.txt")"

echo " " >>"$data/levels/parking/Mine.json"
"$game" --headless --replay "${files[0]}" --data-dir "$data" >"$work/changed.txt" 2>"$work/changed.log"
status=$?
[[ $status -eq 2 ]] || fail "the replay of a changed own lot exited $status, not 2"
grep -q "has changed since this run was recorded" "$work/changed.txt" || fail "no clear message: $(cat "$work/changed.txt")"
echo "own lot: played after the game's $lots lots, kept as parking-my-Mine, replayed to the bit, refused once changed"
