/*
 * Gives each object its id and the life record its Refs read, and forwards destruction requests to
 * the current engine, ignoring null.
 */
#include "core/scene/object.h"

#include "core/scene/engine.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextObjectId{1};
}

Object::Object() : id_(nextObjectId++), life_(std::make_shared<ObjectLife>()) { life_->object = this; }

// Refs may outlive the object; they keep the record alive and read null from it.
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    Engine::Current().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Engine::Current().DestroyNow(object);
}

}  // namespace engine
