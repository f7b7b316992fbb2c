#pragma once

#include "core/scene/dont_destroy_on_load_instance.h"
#include "core/scene/game_object.h"
#include "core/scene/object.h"
#include "core/scene/ref.h"

namespace engine {

// What a later component does while an earlier one is the shared instance.
enum class Duplicate {
    Stays,             // keeps working, just not shared
    RemovesComponent,  // its object and the object's other components stay
    RemovesObject,     // the whole object goes
};

// Class-wide instance rule of component T (which derives from this): the first live one
// is `instance` and stays so until it is destroyed; the Ref then empties and the next one
// created takes over.
template <class T>
class FirstInstanceWins {
public:
    static inline Ref<T> instance;

protected:
    // From T's creation hook. True when this one is (now) the shared instance; a later one
    // is handled as `duplicate` says.
    bool ClaimInstance(Duplicate duplicate) {
        T* self = static_cast<T*>(this);
        if (!instance) instance = self;
        if (instance.get() == self) return true;
        if (duplicate == Duplicate::RemovesComponent) Object::Destroy(self);
        if (duplicate == Duplicate::RemovesObject) Object::Destroy(self->gameObject());
        return false;
    }

    // The whole-run services: the first one is shared and its object kept alive across scene
    // loads; a later one removes its whole object.
    bool ClaimWholeRunInstance() {
        if (!ClaimInstance(Duplicate::RemovesObject)) return false;
        DontDestroyOnLoadInstance::KeepObjectAlive(*static_cast<T*>(this));
        return true;
    }

    // False for a duplicate, also while it is removing itself.
    bool IsSharedInstance() const { return instance.get() == static_cast<const T*>(this); }
};

}  // namespace engine
