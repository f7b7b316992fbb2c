#!/usr/bin/env bash
# Every level run is recorded and plays back exactly: a mission level of each environment
# and a parking lot are driven by the autopilot (with the keyboard, as a player would),
# each recording is replayed headless and must end with the same result, coins, game time
# and the vehicle's pose to the bit. A replay of a changed level, or of another format
# version, is refused with the reason and plays nothing.
#   replay_test.sh <shuttle-trails binary> <assets folder>
set -uo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Mission levels 1, 4 and 5 are played in the three environments; lot 1 is a parking level.
runs=("--mission 0" "--mission 3" "--mission 4" "--parking 0")
for i in "${!runs[@]}"; do
  data="$work/data$i"
  # shellcheck disable=SC2086
  "$game" --headless --offline --autoplay ${runs[$i]} --by-keys --seed $((1000 + i)) --data-dir "$data" \
    >"$work/record$i.txt" 2>"$work/record$i.log"
  status=$?
  [[ $status -eq 0 ]] || { tail -5 "$work/record$i.txt" "$work/record$i.log"; fail "recording ${runs[$i]} exited $status"; }
  files=("$data"/replays/*.replay)
  [[ ${#files[@]} -eq 1 && -f ${files[0]} ]] || fail "${runs[$i]}: expected one replay, found: ${files[*]}"
  [[ -f $(echo "$data"/replays/best/*.replay) ]] || fail "${runs[$i]}: the completed run is not kept as the best"
  "$game" --headless --replay "${files[0]}" --data-dir "$data" >"$work/replay$i.txt" 2>"$work/replay$i.log"
  status=$?
  [[ $status -eq 0 ]] || { tail -5 "$work/replay$i.txt" "$work/replay$i.log"; fail "replay of ${runs[$i]} exited $status"; }
  python3 - "$(tail -1 "$work/replay$i.txt")" "$(tail -1 "$work/record$i.txt")" <<'PY' || fail "replay of ${runs[$i]} differs"
import json, sys
replayed, recorded = json.loads(sys.argv[1]), json.loads(sys.argv[2])
assert replayed["as_recorded"] is True, replayed
assert replayed["result"] == "complete" == recorded["result"], (replayed, recorded)
assert replayed["coins"] == recorded["coins_after"], (replayed, recorded)
PY
  echo "${runs[$i]}: $(grep -o '"frames":[0-9]*' "$work/replay$i.txt") replayed as recorded"
done

# The first mission level again on the same data folder: the best run of it drives beside
# the player as a ghost, and the run recorded with the ghost there plays back to the bit.
best=$work/data0/replays/best/mission-1.replay
[[ $(grep -c '^zone ' "$best") -eq 2 ]] || fail "the best mission run does not hold its pick-up and drop-off times"
"$game" --headless --offline --autoplay --mission 0 --by-keys --seed 1000 --data-dir "$work/data0" \
  >"$work/ghost.txt" 2>"$work/ghost.log" || fail "the run beside the ghost exited $?"
grep -q 'the ghost of the best mission run drives beside this one' "$work/ghost.log" || fail "no ghost beside the run"
beside=$(ls -t "$work"/data0/replays/*.replay | head -1)
"$game" --headless --replay "$beside" --data-dir "$work/data0" >"$work/beside.txt" 2>&1 ||
  fail "the run recorded beside the ghost did not play back as recorded: $(tail -1 "$work/beside.txt")"
grep -q '"as_recorded":true' "$work/beside.txt" || fail "the run beside the ghost is not reported as recorded"

# The player rebinds the keys after the run (the arrows off the pedals and the steering):
# the lot still replays as it was driven, with the keys the run had.
lot=$(echo "$work"/data3/replays/*.replay)
cat >"$work/data3/settings.json" <<'JSON'
{"controls": {"bindings": {"accelerate": {"keys": ["I"]}, "brake": {"keys": ["K"]},
  "steerLeft": {"keys": ["J"]}, "steerRight": {"keys": ["O"]}}}}
JSON
"$game" --headless --replay "$lot" --data-dir "$work/data3" >"$work/rebound.txt" 2>"$work/rebound.log"
status=$?
[[ $status -eq 0 ]] || { tail -3 "$work/rebound.txt"; fail "the lot replayed after a rebinding exited $status"; }
grep -q '"as_recorded":true' "$work/rebound.txt" || fail "a rebinding changed the replay: $(tail -1 "$work/rebound.txt")"

# The first mission level changed by one byte: its replay is refused, nothing is played.
replay=$(ls -tr "$work"/data0/replays/*.replay | head -1)
cp -rs "$(realpath "$assets")" "$work/changed"
level=$work/changed/levels/mission/level1.json
cp --remove-destination "$(readlink "$level")" "$level"
echo " " >>"$level"
"$game" --headless --replay "$replay" --assets "$work/changed" >"$work/changed.txt" 2>"$work/changed.log"
status=$?
[[ $status -eq 2 ]] || fail "the replay of a changed level exited $status, not 2"
grep -q 'Replay refused: the mission level 1 has changed since this run was recorded' "$work/changed.txt" ||
  fail "no clear message for a changed level: $(cat "$work/changed.txt")"
grep -q 'playing mission level' "$work/changed.log" && fail "the changed level was played"

# A replay whose input was tampered with plays, and says it did not end as recorded.
sed '0,/kUpArrow=3/s//kUpArrow=3 kLeftArrow=3/' "$replay" >"$work/tampered.replay"
"$game" --headless --replay "$work/tampered.replay" >"$work/tampered.txt" 2>"$work/tampered.log"
status=$?
[[ $status -eq 1 ]] || fail "a tampered replay exited $status, not 1"
grep -q '"as_recorded":false' "$work/tampered.txt" || fail "a tampered replay is not reported as different"

# Another format version is refused too.
sed '1s/.*/shuttle-trails replay 99/' "$replay" >"$work/future.replay"
"$game" --headless --replay "$work/future.replay" >"$work/future.txt" 2>&1
status=$?
[[ $status -eq 2 ]] || fail "a replay of format 99 exited $status, not 2"
grep -q 'format version 99; this game plays versions 1 to 2 only' "$work/future.txt" || fail "no clear message for format 99"
echo "replays: four runs replayed to the bit, one after a rebinding, one beside a ghost; a changed level and format 99 refused"
