#pragma once

#include "core/scene/game_object.h"
#include "core/assets/model.h"

#include <string>

namespace game {

// Engine objects from the nodes of a model file.
class ModelParts {
public:
    // A child `name` of `parent` at the node's pose, drawing its mesh with the model's own
    // materials (shared by every copy). Same layer as the parent.
    static engine::GameObject* Add(engine::GameObject& parent, const engine::Model::Node& node, std::string name);
};

}  // namespace game
