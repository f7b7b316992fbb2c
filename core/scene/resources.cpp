/*
 * Stores object templates by path and builds object trees from them. Register creates the registry
 * system on first use, while Load only looks, and yields null when there is no registry or the
 * path is unknown. Instantiate takes the template itself and does not touch the registry.
 */
#include "core/scene/resources.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <exception>

namespace engine {

void ResourceRegistry::Register(std::string path, ObjectTemplate objectTemplate) {
    // Registering a path again replaces its template; holders of the old one keep it through their
    // shared pointer.
    templates_[std::move(path)] = std::make_shared<const ObjectTemplate>(std::move(objectTemplate));
}

std::shared_ptr<const ObjectTemplate> ResourceRegistry::Find(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

void Resources::Register(std::string path, ObjectTemplate objectTemplate) {
    Engine::Current().GetOrAddSystem<ResourceRegistry>().Register(std::move(path), std::move(objectTemplate));
}

std::shared_ptr<const ObjectTemplate> Resources::Load(std::string_view path) {
    ResourceRegistry* registry = Engine::Current().GetSystem<ResourceRegistry>();
    return registry ? registry->Find(path) : nullptr;
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* root = GameObject::Create(objectTemplate.name, parent);
    // Attach reports components only on an active object, so what build adds to the root stays
    // asleep until the last SetActive.
    root->SetActive(false);
    root->transform()->SetPositionAndRotation(position, rotation);
    try {
        if (objectTemplate.build) objectTemplate.build(*root);
    } catch (const std::exception& error) {
        Logger::Error("Creating '" + objectTemplate.name + "' failed: " + error.what());
        // Removes the half-built tree at once, so the caller gets either a complete object or
        // null.
        Object::DestroyImmediate(root);
        return nullptr;
    }
    root->SetActive(objectTemplate.active);
    return root;
}

}  // namespace engine
