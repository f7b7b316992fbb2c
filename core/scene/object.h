#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; cleared the moment the object is destroyed.
struct ObjectLife {
    class Object* object = nullptr;
};

// Base of everything the engine creates and destroys: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Destroys a game object (with its children) or a component at the end of the frame,
    // or after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; for engine shutdown and tests.
    static void DestroyImmediate(Object* object);

    // True once Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    std::string name_;
    bool destroyRequested_ = false;

private:
    friend class Engine;
    uint64_t id_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
