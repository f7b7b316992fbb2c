#!/usr/bin/env bash
# The content server under many kept-alive clients at once: `shuttle-trails --serve` on
# loopback and ApacheBench (apache2-utils) with 200 concurrent keep-alive connections.
# Prints ab's failed requests and the 50th, 99th and 100th percentile times.
#   bench/keep_alive_load.sh [build dir] [connections] [requests]
set -euo pipefail
build=${1:-build}
connections=${2:-200}
requests=${3:-20000}
command -v ab >/dev/null || { echo "ab is missing (apt-get install apache2-utils)"; exit 1; }
work=$(mktemp -d)
server=""
trap '[[ -n "$server" ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
"$build/shuttle-trails" --serve --port 0 --data-dir "$work/data" >"$work/out" 2>"$work/err" &
server=$!
url=""
for _ in $(seq 100); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/out" 2>/dev/null | head -1) && [[ -n "$url" ]] && break
  sleep 0.1
done
[[ -n "$url" ]] || { echo "the server printed no URL"; cat "$work/err"; exit 1; }
# -s: ab gives up on a connection that answers nothing for this many seconds.
ab -k -s 10 -c "$connections" -n "$requests" "$url/ads_config.json?t=1766640000" >"$work/ab" 2>&1 || true
grep -E '^(Complete requests|Failed requests|Keep-Alive requests|Requests per second|Time per request):' "$work/ab" || cat "$work/ab"
grep -E '^ +(50|99|100)% ' "$work/ab" | sed 's/^ */percentile /'
