#pragma once

#include "core/scene/object.h"
#include "core/scene/ref.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Which per-frame hooks a component type overrides; only those are visited each frame.
enum FrameHook : uint8_t {
    kHookNone = 0,
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
};

// Part of a game object. Hooks are called by the engine in the frame order of Engine::Frame.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // True for behaviours that are enabled; components without the flag are always enabled.
    virtual bool IsEnabledFlag() const { return true; }
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class FrameLists;

    GameObject* gameObject_ = nullptr;
    uint8_t frameHooks_ = kHookNone;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int32_t listIndex_[3] = {-1, -1, -1};
    int32_t startIndex_ = -1;
};

// Compile-time detection of which frame hooks T declares itself (or inherits from a
// class other than Component).
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = kHookNone;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    return hooks;
}

}  // namespace engine
