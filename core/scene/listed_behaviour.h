#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/component_registry.h"

namespace engine {

// A behaviour that is in its type's ComponentRegistry while enabled on an active object, so
// whoever needs all of them (the renderer) reads the list instead of walking the scenes.
// Overrides of OnEnable and OnDisable call these.
template <class T>
class ListedBehaviour : public Behaviour {
public:
    void OnEnable() override { ComponentRegistry<T>::Join(static_cast<T*>(this)); }
    void OnDisable() override { ComponentRegistry<T>::Leave(static_cast<T*>(this)); }
};

}  // namespace engine
