/*
 * Handles an object's name, the attaching of components and the spread of active state down its
 * tree, and looks objects up by name or tag. Attach and RefreshActiveInHierarchy report components
 * to the engine as activated. A component added to an inactive object therefore waits until the
 * object and its ancestors are all active.
 */
#include "core/scene/game_object.h"

#include "core/scene/engine.h"
#include "core/scene/scene.h"

namespace engine {

GameObject::GameObject(std::string name) { name_ = std::move(name); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    // Objects made by the running engine are indexed by name from the moment they exist.
    if (Engine* engine = Engine::CurrentOrNull(); engine && engine->objects_.count(GetInstanceID()))
        engine->objectNames_.Rename(this, name);
    // Assigned last because Rename finds the old entry through the name the object still has.
    name_ = std::move(name);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* raw = component.get();
    // Owner, hooks and name are set before the engine hears of the component. The raw pointer
    // stays valid after the move, since only ownership changes hands.
    raw->gameObject_ = this;
    raw->frameHooks_ = hooks;
    if (!raw->name_.size()) raw->name_ = name_;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) Engine::Current().OnActivated(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    // Under an inactive parent only activeSelf_ changes; the hierarchy state follows once the
    // parent is activated.
    RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // No change here means none below: a child with activeSelf_ false stays off when its parent
    // wakes, and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = Engine::Current();
    if (now) {
        // Parents wake before their children.
        for (size_t i = 0; i < components_.size(); ++i) engine.OnActivated(components_[i].get());
        // A copy is walked, so hooks that add or reparent children cannot invalidate the
        // iteration.
        for (Transform* child : std::vector<Transform*>(transform_->children()))
            child->gameObject()->RefreshActiveInHierarchy(true);
    } else {
        for (Transform* child : std::vector<Transform*>(transform_->children()))
            child->gameObject()->RefreshActiveInHierarchy(false);
        for (size_t i = 0; i < components_.size(); ++i) engine.OnDeactivated(components_[i].get());
    }
}

GameObject* GameObject::Find(std::string_view name) {
    const std::vector<GameObject*> named = Engine::Current().ActiveObjectsNamed(name);
    return named.empty() ? nullptr : named.front();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject(
        [&](GameObject* object) {
            // Returning true continues the walk; false ends it at the first match.
            if (object->tag != tag) return true;
            found = object;
            return false;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    Engine::Current().ForEachObject(
        [&](GameObject* object) {
            if (object->tag == tag) found.push_back(object);
            return true;
        },
        false);
    return found;
}

}  // namespace engine
