#pragma once

#include "content/environment_data.h"
#include "content/level_data.h"
#include "content/layout_parts.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

// Where gameplay components are attached to the built level objects, one hook per kind.
// Every hook is optional and runs on the main thread right after its object is built.
struct WorldHooks {
    // Each knock-over or fixed prop (the object carrying all of the prop's colliders).
    std::function<void(engine::GameObject& prop, const PropData& data)> prop;
    // Each pedestrian: the walking figure (follower, animator, waiting-zone trigger) and its solid body.
    std::function<void(engine::GameObject& figure, engine::GameObject& body)> pedestrian;
    // The coin group; its direct children are the coins.
    std::function<void(engine::GameObject& coins)> coins;
    // The boundary zone's trigger; leaving it fails a mission.
    std::function<void(engine::GameObject& boundary)> boundary;
    // The environment's root, after everything else in the scene is built (the object that
    // announces the environment's arrival).
    std::function<void(engine::GameObject& root, const EnvironmentData& data)> environment;
    // The root of a mission or parking layout instance, with its parts (the level descriptor).
    std::function<void(engine::GameObject& root, const LayoutParts& parts)> layout;
};

}  // namespace game
