#pragma once

#include "core/scene/ref.h"

namespace engine {

// Class-wide instance rule of component T (which derives from this): the newest one is
// `instance`, so the one a scene just brought replaces any older one. The Ref empties when
// that one is destroyed, even while an older one still lives.
template <class T>
class LastInstanceWins {
public:
    static inline Ref<T> instance;

protected:
    // From T's creation hook.
    void ClaimInstance() { instance = static_cast<T*>(this); }
};

}  // namespace engine
