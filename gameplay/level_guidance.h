#pragma once

#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

namespace game {

// What the route guidance and the minimap take from the running mission level when they are
// first shown: the vehicle they ride on and where the line leads at that moment. The level
// controller sets both before it shows them; later target changes go to
// NavMeshPathDraw::instance->target.
struct LevelGuidance {
    static inline engine::Ref<engine::GameObject> vehicleObj;
    static inline engine::Ref<engine::Transform> navarget;
};

}  // namespace game
