#pragma once

#include "core/graphics/material.h"
#include "core/graphics/mesh.h"
#include "core/assets/model.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <memory>
#include <vector>

namespace game {

// Gathers the triangles of many small pieces (kerb stones, fence posts, trees) into one mesh
// with a part per material, so a whole street or tree line costs one draw per material.
class MeshBuilder {
public:
    // Turned so its face looks along `outward`, as the renderer culls the back.
    void Triangle(const std::shared_ptr<engine::Material>& material, engine::Vector3 a, engine::Vector3 b,
                  engine::Vector3 c, engine::Vector3 outward);
    // Corners in order round the quad.
    void Quad(const std::shared_ptr<engine::Material>& material, engine::Vector3 a, engine::Vector3 b,
              engine::Vector3 c, engine::Vector3 d, engine::Vector3 outward);
    // A flat rectangle on the ground plane at height y: `centre`, half extents along the
    // turned axes, facing up.
    void Patch(const std::shared_ptr<engine::Material>& material, engine::Vector3 centre, float halfAlong,
               float halfAcross, float yawDegrees);
    // A box turned about y; `bottom` false leaves out its underside, which no one sees.
    void Box(const std::shared_ptr<engine::Material>& material, engine::Vector3 centre, engine::Vector3 halfSize,
             float yawDegrees, bool bottom = false);
    // Every part of a model node, placed at `position`, turned and scaled.
    void Node(const engine::Model::Node& node, engine::Vector3 position, engine::Quaternion rotation, float scale);

    bool empty() const { return parts_.empty(); }
    size_t triangleCount() const;
    // The mesh made so far, its corners taken relative to `origin` (where its object will
    // stand); null when nothing was added.
    std::shared_ptr<engine::Mesh> Build(engine::Vector3 origin = engine::Vector3::zero()) const;

private:
    engine::Mesh::Part& PartFor(const std::shared_ptr<engine::Material>& material);
    std::vector<engine::Mesh::Part> parts_;
};

}  // namespace game
