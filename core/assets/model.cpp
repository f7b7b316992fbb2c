/*
 * Finds a node by name, scanning in stored order, case-sensitively.
 */
#include "core/assets/model.h"

namespace engine {

const Model::Node* Model::Find(std::string_view name) const {
    for (const Node& node : nodes)
        if (node.name == name) return &node;
    return nullptr;
}

}  // namespace engine
