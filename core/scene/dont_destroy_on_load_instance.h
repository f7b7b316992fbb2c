#pragma once

#include "core/scene/behaviour.h"

namespace engine {

// Keeps its own object alive across scene loads.
class DontDestroyOnLoadInstance : public Behaviour {
public:
    void Awake() override;

    // Moves the component's object to the scene root (only a root object can outlive its
    // scene) and keeps it alive across scene loads.
    static void KeepObjectAlive(Component& component);
};

}  // namespace engine
