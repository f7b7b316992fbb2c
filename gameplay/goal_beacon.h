#pragma once

#include "core/listed_behaviour.h"
#include "core/ref.h"
#include "core/vector3.h"

namespace engine {
class Transform;
}

namespace game {

// A goal the player drives to (a passenger stop, the parking bay), seen from far away as a
// tall column of light with a ring pulsing on the ground. While its zone is shown it is
// listed, so the edge arrow can point at the nearest one.
class GoalBeacon : public engine::ListedBehaviour<GoalBeacon> {
public:
    static constexpr float kPulsesPerSecond = 1.2f;
    static constexpr float kPulseGrowth = 0.3f;  // the ring's largest size over its rest size, less one

    engine::Ref<engine::Transform> ring;

    void Start() override;
    void Update() override;
    // The nearest listed beacon to `point`; null when none is shown.
    static GoalBeacon* Nearest(const engine::Vector3& point);

private:
    engine::Vector3 ringRestScale{1, 1, 1};
};

}  // namespace game
