#pragma once

#include "core/engine.h"
#include "core/game_object.h"
#include "core/ref.h"

namespace engine {

// The whole-run services: the first one created becomes `instance` and its object is kept
// alive across scene loads; a later one destroys its whole object. True for the survivor.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T* self) {
    if (!instance) {
        instance = self;
        // Only a root object can outlive its scene.
        self->transform()->SetParent(nullptr);
        Engine::Current().DontDestroyOnLoad(self->gameObject());
        return true;
    }
    if (instance.get() == self) return true;
    Object::Destroy(self->gameObject());
    return false;
}

}  // namespace engine
