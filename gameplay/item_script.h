#pragma once

#include "core/scene/behaviour.h"

namespace engine {
class Collider;
}

namespace game {

// A mission layout's boundary zone: leaving it fails the level ("Level Failed").
class ItemScript : public engine::Behaviour {
public:
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
