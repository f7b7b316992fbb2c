#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveKind { Box, Plane, Cylinder, Sphere, Capsule, Mesh };

// Draws a built-in primitive, or a mesh asset (`mesh`, else looked up by `meshName`), with
// one material per part of the mesh (a part past the list uses its own). The shape is
// sized by the object's transform: primitives are one unit across.
class MeshRenderer : public ListedBehaviour<MeshRenderer> {
public:
    PrimitiveKind primitive = PrimitiveKind::Box;
    std::string meshName;  // for PrimitiveKind::Mesh
    std::shared_ptr<const Mesh> mesh;  // for PrimitiveKind::Mesh
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material; null when there is none.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    void SetMaterial(std::shared_ptr<Material> material) {
        if (materials.empty()) materials.push_back(std::move(material));
        else materials.front() = std::move(material);
    }
};

}  // namespace engine
