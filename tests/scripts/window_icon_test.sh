#!/usr/bin/env bash
# The game's window carries the game's icon (_NET_WM_ICON), so a task bar shows it.
#   window_icon_test.sh <shuttle-trails>
set -uo pipefail
game=$1
# shellcheck source=xvfb_display.sh
source "$(dirname "$0")/xvfb_display.sh"

"$game" --data-dir "$work/data" --offline >"$work/log" 2>&1 &
player=$!
icon=""
for _ in $(seq 150); do
  window=$(xwininfo -root -tree 2>/dev/null | grep '"Shuttle Trails"' | awk '{print $1}' | head -1)
  [[ -n "$window" ]] && icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -c 200 | grep -o 'Icon ([0-9]* x [0-9]*)' | head -1)
  [[ -n "$icon" ]] && break
  kill -0 "$player" 2>/dev/null || { tail -20 "$work/log"; fail "the game stopped"; }
  sleep 0.2
done
[[ "$icon" == "Icon (64 x 64)" ]] || { tail -20 "$work/log"; fail "the window has no icon of the game's ('$icon')"; }
echo "window icon: $icon"
