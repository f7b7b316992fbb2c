#!/usr/bin/env bash
# A mission level of some 200 s of play with in-game ads every 90 s: the whole-game autopilot
# completes it, waiting out each countdown and closing each ad, and its transcript shows two
# in-game ads during that level. The fixture is a copy of the assets whose first mission's
# passenger walks slowly from afar, and whose ad configuration asks for in-game ads every
# 90 s and no ad at the pick-up.
#   in_game_ads_autoplay_test.sh <shuttle-trails binary> <assets folder>
set -uo pipefail
game=$1
assets=$2
work=$(mktemp -d)
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cp -r "$assets" "$work/assets"
python3 - "$work/assets" <<'PY' || fail "the fixture could not be made"
import json, pathlib, sys
root = pathlib.Path(sys.argv[1])
level = root / "levels" / "mission" / "level1.json"
data = json.loads(level.read_text())
data["time"] = 600
for passenger in data["passengers"]:
    # A slow walk from further off: boarding takes some 160 s, the level some 200.
    passenger["speed"] = 0.2
    passenger["position"] = [-28, 0, 30]
level.write_text(json.dumps(data))
config = root / "remote" / "ads_config.json"
ads = json.loads(config.read_text())
for record in ads["AdIds"]:
    if record["BundleId"] == "com.shuttletrails.game":
        record.update({"ShowInGameAds": True, "InGameAdsDelayTime": "90", "DoShowAdsOnVehiclePickup": False})
config.write_text(json.dumps(ads))
PY

"$game" --headless --autoplay --levels 1 --assets "$work/assets" --data-dir "$work/data" >"$work/run.txt" 2>"$work/run.log"
status=$?
[[ $status -eq 0 ]] || { tail -30 "$work/run.txt" "$work/run.log"; fail "the run exited $status"; }
summary=$(tail -1 "$work/run.txt")
seconds=$(python3 -c '
import json, sys
s = json.loads(sys.argv[1])
assert s["complete"] is True
mission = [l for l in s["levels"] if l["mode"] == "mission" and l["level"] == 0]
assert len(mission) == 1 and mission[0]["result"] == "complete"
print(mission[0]["game_seconds"])' "$summary") || fail "the first mission was not completed: $summary"
python3 -c 'import sys; sys.exit(0 if 180 <= float(sys.argv[1]) <= 260 else 1)' "$seconds" ||
  fail "the level took $seconds s of play, not some 200"
# The transcript of that level alone: from its loading to its result.
sed -n '/mission: waiting for/,/mission complete/p' "$work/run.txt" >"$work/level.txt"
countdowns=$(grep -c 'in-game ad countdown' "$work/level.txt")
closed=$(grep -c 'ad closed: interstitial' "$work/level.txt")
[[ $countdowns -eq 2 && $closed -eq 2 ]] ||
  { grep -n 'ad \|in-game' "$work/level.txt"; fail "$countdowns countdowns and $closed interstitials closed in the level, not 2"; }
echo "in-game ads: 2 in $seconds s of play"
