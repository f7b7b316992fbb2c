#pragma once

#include "core/scene/behaviour.h"

namespace game {

// Turns its object about its own z axis by a fixed step every frame (not per second).
class RotatingUI : public engine::Behaviour {
public:
    float rotationSpeed = 0.1f;  // degrees per frame

    void Update() override;
};

}  // namespace game
