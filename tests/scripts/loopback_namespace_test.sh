#!/usr/bin/env bash
# Runs a test program's redirect cases inside a network namespace that has loopback alone,
# and proves that nothing was sent anywhere else. The addresses a hostile redirect names
# (192.0.2.1:80, and the name server 192.0.2.53:53 that /etc/resolv.conf names in here) are
# bound to loopback and watched: one connection or one name query there fails the test.
#   loopback_namespace_test.sh <test program> <gtest filter>
# Exits 77 (skipped) where the machine allows no namespace of our own.
set -uo pipefail
if [[ "${1:-}" != --inside ]]; then
  if ! unshare -n -m true 2>/dev/null; then
    echo "SKIPPED: this machine refuses 'unshare -n -m' (a network and mount namespace of our own)"
    exit 77
  fi
  exec unshare -n -m bash "$0" --inside "$@"
fi
program=$2
filter=$3
work=$(mktemp -d)
watcher=""
trap '[[ -n "$watcher" ]] && kill "$watcher" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

ip link set lo up || fail "cannot bring loopback up"
ip addr add 192.0.2.1/32 dev lo || fail "cannot bind the watched address"
ip addr add 192.0.2.53/32 dev lo || fail "cannot bind the watched name server"
echo "nameserver 192.0.2.53" >"$work/resolv.conf"
mount --bind "$work/resolv.conf" /etc/resolv.conf || fail "cannot point the resolver at the watched name server"
links=$(ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')
[[ "$links" == "lo " ]] || fail "the namespace has more than loopback: $links"

python3 - "$work/contacts" "$work/ready" <<'PY' &
import select, socket, sys
log, ready = sys.argv[1], sys.argv[2]
watched = []
for host, port, kind in [("192.0.2.1", 80, socket.SOCK_STREAM), ("192.0.2.53", 53, socket.SOCK_STREAM),
                         ("192.0.2.53", 53, socket.SOCK_DGRAM)]:
    s = socket.socket(socket.AF_INET, kind)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind((host, port))
    if kind == socket.SOCK_STREAM:
        s.listen(16)
    watched.append((s, "%s:%d/%s" % (host, port, "tcp" if kind == socket.SOCK_STREAM else "udp")))
open(ready, "w").close()
while True:
    readable, _, _ = select.select([s for s, _ in watched], [], [])
    for s, name in watched:
        if s in readable:
            if s.type == socket.SOCK_STREAM:
                s.accept()[0].close()
            else:
                s.recvfrom(4096)
            with open(log, "a") as out:
                out.write(name + "\n")
PY
watcher=$!
for _ in $(seq 100); do [[ -e "$work/ready" ]] && break; sleep 0.05; done
[[ -e "$work/ready" ]] || fail "the watcher did not start"

"$program" --gtest_filter="$filter" --gtest_brief=1 >"$work/output" 2>&1
status=$?
cat "$work/output"
ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from.*ran.*/\1/p' "$work/output" | tail -1)
[[ "${ran:-0}" -gt 0 ]] || fail "no test matches $filter"
if [[ -s "$work/contacts" ]]; then
  fail "something left loopback: $(sort "$work/contacts" | uniq -c | tr '\n' ';')"
fi
[[ $status -eq 0 ]] || fail "the tests failed in the namespace"
echo "PASSED: nothing was sent beyond loopback"
