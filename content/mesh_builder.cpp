/*
 * Collects triangles from simple shapes and model nodes into one list of mesh parts, one part for
 * each material. Box and Patch are cut into quads, Quad into two triangles, and Triangle appends
 * three corners with a normal and texture coordinates; Node copies a model's corners straight in.
 * Build copies what has been gathered, so the builder can be filled further and built again.
 */
#include "content/mesh_builder.h"

#include <utility>

namespace game {

using engine::Vector3;

// Materials are matched by pointer, so two separate objects with equal settings get a part each.
// Use the reference at once: a later call that adds a part can move the vector's storage and leave
// it dangling.
engine::Mesh::Part& MeshBuilder::PartFor(const std::shared_ptr<engine::Material>& material) {
    for (auto& part : parts_)
        if (part.material == material) return part;
    parts_.push_back({{}, material});
    return parts_.back();
}

void MeshBuilder::Triangle(const std::shared_ptr<engine::Material>& material, Vector3 a, Vector3 b, Vector3 c,
                           Vector3 outward) {
    // The order of the corners decides which way the face looks. For a {0,0,0}, b {1,0,0}, c
    // {0,0,1} and outward up, the cross product is {0,-1,0}; its dot with up is -1, so b and c
    // change places and the normal becomes {0,1,0}.
    Vector3 normal = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(normal, outward) < 0) {
        std::swap(b, c);
        normal = -normal;
    }
    normal = normal.normalized();
    if (normal == Vector3::zero()) return;  // degenerate: nothing to see
    // The part is looked up after the degenerate check, so a dropped triangle does not leave an
    // empty part behind that would make empty() false.
    auto& vertices = PartFor(material).vertices;
    // Texture coordinates are the plain x and z, taken before Build moves the origin, so the
    // texture runs on from one piece to the next on the ground.
    for (const Vector3& p : {a, b, c}) vertices.push_back({p, normal, {p.x, p.z}});
}

void MeshBuilder::Quad(const std::shared_ptr<engine::Material>& material, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                       Vector3 outward) {
    // Both triangles share the diagonal from a to c, which is why the corners must come in order
    // round the quad and the shape must be convex.
    Triangle(material, a, b, c, outward);
    Triangle(material, a, c, d, outward);
}

void MeshBuilder::Patch(const std::shared_ptr<engine::Material>& material, Vector3 centre, float halfAlong,
                        float halfAcross, float yawDegrees) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yawDegrees, 0);
    const Vector3 along = turn * Vector3{0, 0, halfAlong}, across = turn * Vector3{halfAcross, 0, 0};
    Quad(material, centre - along - across, centre + along - across, centre + along + across,
         centre - along + across, Vector3::up());
}

void MeshBuilder::Box(const std::shared_ptr<engine::Material>& material, Vector3 centre, Vector3 halfSize,
                      float yawDegrees, bool bottom) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yawDegrees, 0);
    const Vector3 axes[3] = {turn * Vector3{1, 0, 0}, Vector3::up(), turn * Vector3{0, 0, 1}};
    const float half[3] = {halfSize.x, halfSize.y, halfSize.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes span the face, picked in a cycle: for axis 1 (up), u runs along axis
        // 2 and v along axis 0. Without the underside a box with no zero extent gives 5 faces, so
        // 10 triangles.
        const Vector3 u = axes[(axis + 1) % 3] * half[(axis + 1) % 3], v = axes[(axis + 2) % 3] * half[(axis + 2) % 3];
        for (float side : {-1.0f, 1.0f}) {
            if (axis == 1 && side < 0 && !bottom) continue;
            const Vector3 out = axes[axis] * side;
            const Vector3 face = centre + out * half[axis];
            Quad(material, face - u - v, face + u - v, face + u + v, face - u + v, out);
        }
    }
}

void MeshBuilder::Node(const engine::Model::Node& node, Vector3 position, engine::Quaternion rotation, float scale) {
    if (!node.mesh) return;
    for (const auto& part : node.mesh->parts) {
        auto& vertices = PartFor(part.material).vertices;
        for (const auto& corner : part.vertices) {
            const Vector3 local{corner.position.x * node.scale.x, corner.position.y * node.scale.y,
                                corner.position.z * node.scale.z};
            // The node's own scale, turn and position come first, then the caller's. With no
            // turns, a corner at the node's origin, a node at x 1, scale 2 and position x 10 lands
            // at 10 + 1 * 2 = 12. The normal takes the two turns alone.
            const Vector3 p = position + rotation * ((node.position + node.rotation * local) * scale);
            vertices.push_back({p, (rotation * (node.rotation * corner.normal)).normalized(), corner.uv});
        }
    }
}

size_t MeshBuilder::triangleCount() const {
    size_t count = 0;
    for (const auto& part : parts_) count += part.vertices.size() / 3;
    return count;
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(engine::Vector3 origin) const {
    if (parts_.empty()) return nullptr;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->parts = parts_;
    // The shift is made on the copy, so another Build with a different origin starts again from
    // the gathered positions.
    for (engine::Mesh::Part& part : mesh->parts)
        for (auto& vertex : part.vertices) vertex.position = vertex.position - origin;
    return mesh;
}

}  // namespace game
