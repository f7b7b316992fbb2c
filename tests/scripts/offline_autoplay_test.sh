#!/usr/bin/env bash
# The whole game played offline: every level still completes, nothing is shown but the
# not-available answers, and the summary's ad counts are all zero.
#   offline_autoplay_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$game" --headless --autoplay --offline --levels 1 --data-dir "$work/data" >"$work/run.txt" 2>"$work/run.log"
status=$?
[[ $status -eq 0 ]] || { tail -20 "$work/run.txt" "$work/run.log"; fail "the offline run exited $status"; }
grep -q 'Network pinned to none' "$work/run.log" || fail "the log does not say the network was pinned to none"
summary=$(tail -1 "$work/run.txt")
python3 - "$summary" <<'PY' || fail "the summary is not what an offline run gives: $summary"
import json, sys
s = json.loads(sys.argv[1])
assert s["complete"] is True, "not complete"
# Both watch-video buttons, the coin pack and each result's 3X REWARD.
assert s["reward_buttons_refused"] >= 4, f"reward buttons refused: {s['reward_buttons_refused']}"
ads = s["ads"]
assert ads and all(v == 0 for v in ads.values()), f"ads shown offline: {ads}"
PY
echo "offline autoplay: complete, $(grep -c . "$work/run.txt") transcript lines"
