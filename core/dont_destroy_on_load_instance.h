#pragma once

#include "core/behaviour.h"

namespace engine {

// Keeps its own object alive across scene loads.
class DontDestroyOnLoadInstance : public Behaviour {
public:
    void Awake() override;
};

}  // namespace engine
