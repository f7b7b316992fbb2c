#!/usr/bin/env bash
# The layer check refuses wrong-way includes with file:line and passes a tree that has none.
#   check_layers_test.sh <path to scripts/check-layers>
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAILED: $*"; echo "--- output:"; echo "$output"; exit 1; }

mkdir -p "$tree"/{core,platform,progress,ads,promo,device,frontend,gameplay,content,render,app}
printf '#pragma once\n#include "core/time.h"\n' >"$tree/core/clock.h"
printf '#include "core/clock.h"\n#include "platform/haptics.h"\n#include "ads/loading_screen.h"\n' >"$tree/frontend/menu.cpp"
printf '#include "render/window.h"\n#include "gameplay/game_manager.h"\n' >"$tree/app/main.cpp"
printf '#include "ads/facade.h"\n#include "analytics/session.h"\n' >"$tree/device/adapter.cpp"

output=$("$check" "$tree" 2>&1); status=$?
[[ $status -eq 0 ]] || fail "a tree with only downward includes was refused (exit $status)"

# Planted: an engine header reaching up, a subsystem reaching a higher one, the window
# reaching the game, Bullet outside the engine, the HTTP server library outside platform/, the
# glTF reader outside the engine; includes that climb with "..", alone or after a folder; a
# .hpp and a .cc file; the ads reaching analytics (which sits above them); a detail/ header of
# the engine used outside it; a test reaching above its own layer; an engine file naming a
# game header by a path that only the source root resolves.
printf '#pragma once\n\n#include "gameplay/game_manager.h"\n' >"$tree/core/world.h"
printf '#include "core/clock.h"\n#include "frontend/scene_loader.h"\n' >"$tree/progress/coins.cpp"
printf '#include "content/scenes.h"\n' >"$tree/render/painter.cpp"
printf '#include <btBulletDynamicsCommon.h>\n' >"$tree/platform/wheels.cpp"
printf '#include <httplib.h>\n' >"$tree/ads/feed.cpp"
printf '#include <tiny_gltf.h>\n' >"$tree/content/models.cpp"
mkdir -p "$tree/gameplay" "$tree/core/physics/detail" "$tree/analytics" "$tree/tests/core" "$tree/tests/support"
printf '#pragma once\n' >"$tree/gameplay/door_anim.h"
printf '#include "../gameplay/door_anim.h"\n' >"$tree/core/time.cpp"
printf '#include "core/../gameplay/door_anim.h"\n' >"$tree/core/timer.cpp"
printf '#pragma once\n#include "frontend/menu.h"\n' >"$tree/platform/pad.hpp"
printf '#include "gameplay/door_anim.h"\n' >"$tree/promo/feed.cc"
printf '#include "analytics/session.h"\n' >"$tree/ads/facade.cpp"
printf '#pragma once\n#include <btBulletDynamicsCommon.h>\n' >"$tree/core/physics/detail/convert.h"
printf '#include "core/physics/detail/convert.h"\n' >"$tree/platform/car.cpp"
printf '#include "platform/haptics.h"\n' >"$tree/tests/core/clock_test.cpp"
printf '#include "tests/support/screen.h"\n' >"$tree/core/screen.cpp"
# Allowed beside them: analytics asks the ads, an engine room uses its own detail/ header,
# a test uses its layer and the shared helpers, the helpers use anything.
printf '#include "ads/facade.h"\n' >"$tree/analytics/session.cpp"
printf '#include "core/physics/detail/convert.h"\n#include "convert.h"\n' >"$tree/core/physics/detail/convert.cpp"
printf '#include "core/clock.h"\n#include "tests/support/screen.h"\n#include <httplib.h>\n' >"$tree/tests/core/timer_test.cpp"
printf '#include "gameplay/door_anim.h"\n' >"$tree/tests/support/screen.cpp"

output=$("$check" "$tree" 2>&1); status=$?
[[ $status -eq 1 ]] || fail "wrong-way includes passed (exit $status)"
expected_reports=(
  "core/world.h:3:" "progress/coins.cpp:2:" "render/painter.cpp:1:" "platform/wheels.cpp:1:"
  "ads/feed.cpp:1:" "content/models.cpp:1:" "core/time.cpp:1:" "core/timer.cpp:1:"
  "platform/pad.hpp:2:" "promo/feed.cc:1:" "ads/facade.cpp:1:" "platform/car.cpp:1:"
  "tests/core/clock_test.cpp:1:" "core/screen.cpp:1:"
)
for expected in "${expected_reports[@]}"; do
  grep -qF "$expected" <<<"$output" || fail "no report for $expected"
done
lines=$(grep -c ' may not include ' <<<"$output")
[[ $lines -eq ${#expected_reports[@]} ]] || fail "expected ${#expected_reports[@]} reports, got $lines"
echo "check-layers: planted wrong-way includes reported with file:line"
