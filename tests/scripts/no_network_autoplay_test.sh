#!/usr/bin/env bash
# A machine with no network but loopback plays the whole game: in a network namespace of its
# own, whose only interface is lo, the autopilot completes its levels, as the game's online
# services are served on this machine. With --offline the same machine is still offline.
# Skipped (77) where the machine allows no user namespace.
#   no_network_autoplay_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# A fresh /sys shows the namespace's own interfaces; lo comes down in a new namespace.
isolated() { unshare -rnm sh -c 'mount -t sysfs sysfs /sys && ip link set lo up && exec "$@"' isolated "$@"; }
if ! isolated true 2>/dev/null; then
  echo "SKIPPED: no network namespace can be made here"
  exit 77
fi
interfaces=$(isolated ls /sys/class/net)
[[ "$interfaces" == "lo" ]] || fail "the namespace has interfaces other than lo: $interfaces"

timeout 240 bash -c "$(declare -f isolated); isolated '$game' --headless --autoplay --levels 2 --seed 1 --data-dir '$work/data'" \
  >"$work/run.txt" 2>"$work/run.log"
status=$?
[[ $status -eq 0 ]] || { tail -20 "$work/run.txt" "$work/run.log"; fail "the run in the namespace exited $status"; }
grep -q 'Online means the content server at 127.0.0.1:' "$work/run.log" || fail "the log does not say what online means"
python3 -c '
import json, sys
s = json.loads(sys.argv[1])
assert s["complete"] is True, "not complete"
assert len(s["levels"]) == 4, s["levels"]' "$(tail -1 "$work/run.txt")" || fail "the run was not complete: $(tail -1 "$work/run.txt")"

timeout 240 bash -c "$(declare -f isolated); isolated '$game' --headless --autoplay --offline --levels 1 --data-dir '$work/offline'" \
  >"$work/offline.txt" 2>"$work/offline.log"
status=$?
[[ $status -eq 0 ]] || { tail -20 "$work/offline.txt" "$work/offline.log"; fail "the offline run exited $status"; }
grep -q 'Network pinned to none' "$work/offline.log" || fail "--offline did not pin the network to none"
python3 -c '
import json, sys
ads = json.loads(sys.argv[1])["ads"]
assert all(v == 0 for v in ads.values()), ads' "$(tail -1 "$work/offline.txt")" || fail "ads were shown offline"
echo "no network but loopback: $(grep -c . "$work/run.txt") transcript lines, complete"
