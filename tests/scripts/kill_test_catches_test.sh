#!/usr/bin/env bash
# The kill test's own checks can fail: a game that drops one queued analytics event, and one
# that loses coins, each between two rounds, must be reported, with exit status 1 (the
# collector's file goes too, so the dropped event is nowhere).
#   kill_test_catches_test.sh <kill-test script> <build dir>
set -uo pipefail
kill_test=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# A stand-in for the build folder whose game, after its start check, damages the data folder.
planted() {
    local name=$1 damage=$2
    mkdir -p "$work/$name"
    cat >"$work/$name/shuttle-trails" <<SCRIPT
#!/usr/bin/env bash
"$build/shuttle-trails" "\$@"; status=\$?
if [[ " \$* " == *" --frames "* ]]; then data="\${@: -1}"; $damage; fi
exit \$status
SCRIPT
    chmod +x "$work/$name/shuttle-trails"
}
planted lost-event 'sed -i 1d "$data/analytics-queue.jsonl"; rm -f "$data/analytics-collected.jsonl"'
planted lost-coins 'sqlite3 "$data/preferences.db" "UPDATE preferences SET value = 0 WHERE key = CAST('"'"'Coins'"'"' AS BLOB)"'

for case in "lost-event:queued analytics events lost" "lost-coins:Coins went back"; do
    name=${case%%:*} expected=${case#*:}
    "$kill_test" 3 --build "$work/$name" --seed 7 >"$work/$name.txt" 2>&1
    status=$?
    [[ $status -eq 1 ]] || { cat "$work/$name.txt"; fail "$name: kill-test exited $status, not 1"; }
    grep -q "$expected" "$work/$name.txt" || { cat "$work/$name.txt"; fail "$name: no '$expected' reported"; }
done
echo "kill-test reports a lost analytics event and lost coins"
