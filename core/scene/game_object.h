/*
 * Defines the object that owns components, carries a tag, a layer and active state, and answers
 * typed queries over itself, its descendants or its ancestors. AddComponent builds the component
 * and hands it to Attach, which stores it and, on an active object, reports it to the engine. The
 * queries match with dynamic_cast, so T may be a base class or an interface, and they skip
 * components marked for destruction.
 */
#pragma once

#include "core/scene/component.h"
#include "core/scene/object.h"
#include "core/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an active object in the active scene (or the scene being built), owned by the engine.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    void SetName(std::string name) override;
    Scene* scene() const { return scene_; }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view other) const { return tag == other; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // The hook mask is taken from T here, where the concrete type is still known. On an active
        // object the engine is told before AddComponent returns.
        Attach(std::move(component), FrameHooksOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsDestroyRequested()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        // The result is a snapshot in attachment order, so the caller may add components while
        // going through it.
        std::vector<T*> result;
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsDestroyRequested()) result.push_back(found);
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sends a message to every component of this object (trigger and collision messages).
    template <class F>
    void ForEachComponent(F&& f) const {
        // Indexed, with the size read again each turn, so f may add components; those are visited
        // too.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* component = components_[i].get();
            if (component && !component->IsDestroyRequested()) f(component);
        }
    }

    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string name);

    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // Cached combination of activeSelf_ and the parent's state: false under an inactive parent
    // even when activeSelf_ is true. RefreshActiveInHierarchy keeps it current.
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the complete GameObject; gives null while the component has no
// object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, as its descendants are inactive in
    // the hierarchy too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    // Depth first: a match deep under the first child is returned before a direct hit on the
    // second.
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy_) return result;
    auto own = GetComponents<T>();
    result.insert(result.end(), own.begin(), own.end());
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), sub.begin(), sub.end());
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself and does not look at active state.
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
