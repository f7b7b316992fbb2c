#!/usr/bin/env bash
# --check-levels DIR checks a player's own levels against the shipped environments and
# vehicles: good files pass, each broken one is listed with its reason, nothing crashes.
#   player_levels_check_test.sh <shuttle-trails binary> <assets folder>
set -uo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

mkdir -p "$work/levels/mission" "$work/levels/parking"
cp "$assets/levels/mission/level1.json" "$work/levels/mission/my-route.json"
cp "$assets/levels/parking/lot1.json" "$work/levels/parking/my-lot.json"
"$game" --check-levels "$work/levels" --assets "$assets" >"$work/good.txt" 2>"$work/good.log"
status=$?
[[ $status -eq 0 ]] || { cat "$work/good.txt" "$work/good.log"; fail "good player levels exited $status"; }

printf '{"time": 60' >"$work/levels/mission/cut-short.json"
python3 - "$work/levels/parking/my-lot.json" "$work/levels/parking/no-spot.json" <<'PY'
import json, sys
lot = json.load(open(sys.argv[1]))
del lot["spot"]
json.dump(lot, open(sys.argv[2], "w"))
PY
"$game" --check-levels "$work/levels" --assets "$assets" >"$work/bad.txt" 2>"$work/bad.log"
status=$?
[[ $status -eq 1 ]] || { cat "$work/bad.txt" "$work/bad.log"; fail "broken player levels exited $status, not 1"; }
grep -q '^cut-short.json: ' "$work/bad.log" || fail "the cut-short mission is not listed: $(cat "$work/bad.log")"
grep -q '^no-spot.json: .*spot' "$work/bad.log" || fail "the parking lot without a spot is not listed: $(cat "$work/bad.log")"
grep -q 'my-route\|my-lot' "$work/bad.log" && fail "a good level is listed as broken: $(cat "$work/bad.log")"
grep -q 'Level check: 2 problem(s)' "$work/bad.txt" || fail "the count is not 2: $(cat "$work/bad.txt")"

"$game" --check-levels "$work/nothing-here" --assets "$assets" >/dev/null 2>"$work/missing.log"
[[ $? -eq 2 ]] || fail "a missing folder did not exit 2"
grep -q 'is not a folder' "$work/missing.log" || fail "a missing folder is not named"
echo "player levels: good ones pass, two broken ones listed with their reasons"
