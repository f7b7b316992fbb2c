#pragma once

#include "core/math/bounds.h"
#include "core/graphics/material.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <memory>
#include <vector>

namespace engine {

// A mesh asset: triangles in parts, one material each, every triangle with three corners
// of its own (flat shaded). Immutable once made, so renderers on any thread may share it.
struct Mesh {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
    };
    struct Part {
        std::vector<Vertex> vertices;  // three per triangle
        std::shared_ptr<Material> material;
    };

    std::vector<Part> parts;

    // The box round every corner, in the mesh's own space.
    Bounds bounds() const;
    size_t triangleCount() const;
};

}  // namespace engine
