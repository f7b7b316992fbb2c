/*
 * Holds a checked triangle list and builds a Bullet tree shape from it on request. SetMesh
 * validates and stores the arrays, then reports the change. CreateShape bakes the scale into the
 * vertices, so a different scale needs a new shape.
 */
#include "core/physics/mesh_collider.h"

#include "core/physics/detail/bullet_convert.h"
#include "core/system/logger.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

namespace {

// A BVH mesh shape that owns the triangles it was built from.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is built before the member, so mesh.get() is read before the pointer is moved away.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Logger::Error("Mesh collider '" + name() + "': the index count " + std::to_string(indices.size()) +
                      " is not a multiple of 3");
        return false;
    }
    // The whole list is checked before anything is stored, so a failure leaves the old mesh whole.
    // With 3 vertices, index 2 passes and 3 is refused.
    for (uint32_t index : indices)
        if (index >= vertices.size()) {
            Logger::Error("Mesh collider '" + name() + "': index " + std::to_string(index) + " is past the " +
                          std::to_string(vertices.size()) + " vertices");
            return false;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    // Bullet cannot build a tree over nothing; an empty mesh collides with nothing.
    if (indices_.empty()) return std::make_unique<btEmptyShape>();
    // The flags ask for 32-bit indices and three-component vertices.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
        mesh->addTriangle(ToBullet(Vector3::Scale(vertices_[indices_[i]], scale)),
                          ToBullet(Vector3::Scale(vertices_[indices_[i + 1]], scale)),
                          ToBullet(Vector3::Scale(vertices_[indices_[i + 2]], scale)));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
