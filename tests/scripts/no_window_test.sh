#!/usr/bin/env bash
# A display without the OpenGL the window needs (Mesa told to offer 3.0 only): the game says
# why on stderr and in a desktop message box, and exits 1 once the box is closed, rather
# than running on invisibly.
#   no_window_test.sh <shuttle-trails>
set -uo pipefail
game=$1
# shellcheck source=xvfb_display.sh
source "$(dirname "$0")/xvfb_display.sh"

MESA_GL_VERSION_OVERRIDE=3.0 "$game" --data-dir "$work/data" >"$work/out" 2>"$work/err" &
player=$!
box=""
for _ in $(seq 100); do
  box=$(xwininfo -root -tree 2>/dev/null | grep '"Shuttle Trails"' | grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -1)
  [[ -n "$box" ]] && break
  kill -0 "$player" 2>/dev/null || break
  sleep 0.2
done
[[ -n "$box" ]] || { cat "$work/err"; fail "no message box came up"; }
grep -q "shuttle-trails: Shuttle Trails cannot open its window: OpenGL 3.3 is not available" "$work/err" ||
  { cat "$work/err"; fail "stderr does not say why"; }
grep -q "start it with --headless" "$work/err" || fail "stderr does not say how to play without a window"

# Return on the box: its one button, OK.
IFS='x+' read -r width height left top <<<"$box"
xdotool mousemove $((left + width / 2)) $((top + height / 2)) key Return
for _ in $(seq 50); do kill -0 "$player" 2>/dev/null || break; sleep 0.2; done
kill -0 "$player" 2>/dev/null && fail "the game still runs after the box was closed"
wait "$player"
status=$?
player=""
[[ $status -eq 1 ]] || fail "exit status $status, not 1"
[[ ! -e "$work/data/notifications.json" ]] || fail "the game went on to its scenes"
echo "no window: said so on stderr and in a message box ($box), exit 1"
