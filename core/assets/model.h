#pragma once

#include "core/graphics/mesh.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A model read from a file: named nodes, each placed in the model's space and drawing a
// mesh (or none: an empty node marks a point). Immutable once read.
struct Model {
    struct Node {
        std::string name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        std::shared_ptr<const Mesh> mesh;
    };

    std::vector<Node> nodes;

    // The first node of that name; null when there is none.
    const Node* Find(std::string_view name) const;
};

}  // namespace engine
