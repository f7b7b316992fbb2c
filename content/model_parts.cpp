/*
 * Makes a scene object from one model node, sharing the node's mesh and materials instead of
 * copying them.
 */
#include "content/model_parts.h"

#include "core/graphics/mesh_renderer.h"

namespace game {

engine::GameObject* ModelParts::Add(engine::GameObject& parent, const engine::Model::Node& node, std::string name) {
    engine::GameObject* part = engine::GameObject::Create(std::move(name), parent.transform());
    part->layer = parent.layer;
    part->transform()->SetLocalPosition(node.position);
    part->transform()->SetLocalRotation(node.rotation);
    part->transform()->SetLocalScale(node.scale);
    // A node without a mesh still becomes an object with its pose, only without a renderer.
    if (node.mesh) {
        auto* renderer = part->AddComponent<engine::MeshRenderer>();
        renderer->primitive = engine::PrimitiveKind::Mesh;
        renderer->meshName = node.name;
        renderer->mesh = node.mesh;
        // One material per mesh part, in part order, so both lists match by index.
        for (const engine::Mesh::Part& meshPart : node.mesh->parts) renderer->materials.push_back(meshPart.material);
    }
    return part;
}

}  // namespace game
