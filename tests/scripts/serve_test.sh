#!/usr/bin/env bash
# `shuttle-trails --serve` prints its URL, serves assets/remote/ on loopback and stops
# cleanly (exit 0) on SIGINT and on SIGTERM.
#   serve_test.sh <shuttle-trails binary>
set -uo pipefail
game=$1
work=$(mktemp -d)
server=""
trap '[[ -n "$server" ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; echo "--- output:"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

fetch() {  # prints "<status> <content type>" for a URL
  python3 - "$1" <<'PY'
import sys, urllib.request, urllib.error
try:
    with urllib.request.urlopen(sys.argv[1], timeout=10) as answer:
        print(answer.status, answer.headers.get("Content-Type"))
except urllib.error.HTTPError as error:
    print(error.code, error.headers.get("Content-Type"))
PY
}

for signal in INT TERM; do
  "$game" --serve --port 0 --data-dir "$work/data" >"$work/out" 2>"$work/err" &
  server=$!
  url=""
  for _ in $(seq 100); do
    url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/out" 2>/dev/null | head -1)
    [[ -n "$url" ]] && break
    sleep 0.1
  done
  [[ -n "$url" ]] || fail "no URL printed"
  answer=$(fetch "$url/ads_config.json?t=1766640000")
  [[ "$answer" == "200 application/json" ]] || fail "ads_config.json answered '$answer'"
  answer=$(fetch "$url/..%2fconfig/settings.json")
  [[ "$answer" == 403* ]] || fail "a path out of the folder answered '$answer'"
  kill -"$signal" "$server"
  wait "$server"
  status=$?
  server=""
  [[ $status -eq 0 ]] || fail "SIG$signal: exit $status"
  grep -q "Content server: SIG$signal, stopping" "$work/err" || fail "SIG$signal: no stop line"
  grep -q "Content server: GET /ads_config.json 200 " "$work/err" || fail "no request line"
done
echo "serve: URL printed, files served, stopped cleanly on SIGINT and SIGTERM"
