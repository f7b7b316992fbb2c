#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

// Spins every direct child of its object about the child's own vertical axis.
class CoinsRotator : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::Transform>> coins;
};

}  // namespace game
