#!/usr/bin/env bash
# A headless run whose ad configuration server takes connections and never answers: game
# time stands still while each settled request waits, so only the run's real-time bound
# can end it. It ends soon after its bound, exits non-zero and says why.
#   slow_server_autoplay_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
server_pid=
trap '[[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Listens on a free loopback port, takes every connection and answers none.
python3 - "$work/port" <<'PY' &
import socket, sys, time
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(64)
open(sys.argv[1], "w").write(str(listener.getsockname()[1]))
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
PY
server_pid=$!
for _ in $(seq 50); do [[ -s "$work/port" ]] && break; sleep 0.1; done
[[ -s "$work/port" ]] || fail "the silent server did not start"
port=$(cat "$work/port")

bound=8
mkdir -p "$work/data"
cat >"$work/data/settings.json" <<JSON
{"autopilot": {"realTimeBoundSeconds": $bound},
 "ads": {"configurationUrl": "http://127.0.0.1:$port/ads_config.json?t="}}
JSON
start=$(date +%s)
timeout 120 "$game" --headless --autoplay --levels 2 --seed 1 --data-dir "$work/data" >"$work/run.txt" 2>"$work/run.log"
status=$?
elapsed=$(( $(date +%s) - start ))
[[ $status -ne 124 ]] || fail "the run was still going after 120 s"
[[ $status -ne 0 ]] || fail "the run exited 0"
(( elapsed <= bound + 10 )) || fail "the run took $elapsed s for a bound of $bound s"
python3 -c '
import json, sys
s = json.loads(sys.argv[1])
assert s["complete"] is False
assert "real-time bound of '$bound' s" in s["reason"], s["reason"]' "$(tail -1 "$work/run.txt")" ||
  fail "the summary does not give the bound as the reason: $(tail -1 "$work/run.txt")"
echo "a silent server: the run ended after $elapsed s (bound $bound s), exit $status"
