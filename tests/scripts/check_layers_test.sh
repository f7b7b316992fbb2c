#!/usr/bin/env bash
# The layer check refuses wrong-way includes with file:line and passes a tree that has none.
#   check_layers_test.sh <path to scripts/check-layers>
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAILED: $*"; echo "--- output:"; echo "$output"; exit 1; }

mkdir -p "$tree"/{core,platform,progress,ads,frontend,gameplay,content,render,app}
printf '#pragma once\n#include "core/time.h"\n' >"$tree/core/clock.h"
printf '#include "core/clock.h"\n#include "platform/haptics.h"\n#include "ads/loading_screen.h"\n' >"$tree/frontend/menu.cpp"
printf '#include "render/window.h"\n#include "gameplay/game_manager.h"\n' >"$tree/app/main.cpp"
printf '#include "ads/facade.h"\n#include "notifications/reminder.h"\n' >"$tree/ads/adapter.cpp"

output=$("$check" "$tree" 2>&1); status=$?
[[ $status -eq 0 ]] || fail "a tree with only downward includes was refused (exit $status)"

# Planted: an engine header reaching up, a subsystem reaching a higher one, the window
# reaching the game, Bullet outside the engine, the HTTP server library outside platform/, the glTF reader outside the engine.
printf '#pragma once\n\n#include "gameplay/game_manager.h"\n' >"$tree/core/world.h"
printf '#include "core/clock.h"\n#include "frontend/scene_loader.h"\n' >"$tree/progress/coins.cpp"
printf '#include "content/scenes.h"\n' >"$tree/render/painter.cpp"
printf '#include <btBulletDynamicsCommon.h>\n' >"$tree/platform/wheels.cpp"
printf '#include <httplib.h>\n' >"$tree/ads/feed.cpp"
printf '#include <tiny_gltf.h>\n' >"$tree/content/models.cpp"

output=$("$check" "$tree" 2>&1); status=$?
[[ $status -eq 1 ]] || fail "wrong-way includes passed (exit $status)"
for expected in "core/world.h:3:" "progress/coins.cpp:2:" "render/painter.cpp:1:" "platform/wheels.cpp:1:" "ads/feed.cpp:1:" "content/models.cpp:1:"; do
  grep -qF "$expected" <<<"$output" || fail "no report for $expected"
done
lines=$(grep -c ' may not include ' <<<"$output")
[[ $lines -eq 6 ]] || fail "expected 6 reports, got $lines"
echo "check-layers: planted wrong-way includes reported with file:line"
