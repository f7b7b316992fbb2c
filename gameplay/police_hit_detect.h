#pragma once

#include "core/scene/behaviour.h"

namespace engine {
struct Collision;
}

namespace game {

// On a walking figure's body: the figure falls when the vehicle hits it.
class PoliceHitDetect : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
