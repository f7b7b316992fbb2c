#pragma once

#include "core/scene/engine.h"
#include "core/scene/game_object.h"

#include <vector>

namespace engine {

// The first component of type T on an active object of the loaded scenes, in hierarchy
// order; components already marked for destruction do not count.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Current().ForEachObject(
        [&](GameObject* object) {
            found = object->GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    Engine::Current().ForEachObject(
        [&](GameObject* object) {
            for (T* component : object->GetComponents<T>()) found.push_back(component);
            return true;
        },
        includeInactive);
    return found;
}

}  // namespace engine
