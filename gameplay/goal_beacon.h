#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// A goal the player drives to (a passenger stop, the parking bay), seen from far away as a
// tall column of light with a ring pulsing on the ground. While its zone is shown it is
// listed, so the edge arrow can point at the nearest one. The column fades as the vehicle
// (the object tagged Player) comes in: full beyond fadeFrom metres from its middle, down to
// kFadedShare of itself within fadeTo, so it never stands in the way of parking.
class GoalBeacon : public engine::ListedBehaviour<GoalBeacon> {
public:
    static constexpr float kPulsesPerSecond = 1.2f;
    static constexpr float kPulseGrowth = 0.3f;  // the ring's largest size over its rest size, less one

    static constexpr float kFadedShare = 0.15f;

    engine::Ref<engine::Transform> ring;
    engine::Ref<engine::MeshRenderer> column;  // drawn in a material of its own once started
    float fadeFrom = 20.0f;
    float fadeTo = 6.0f;

    void Start() override;
    void Update() override;
    // The nearest listed beacon to `point`; null when none is shown.
    static GoalBeacon* Nearest(const engine::Vector3& point);

    // The column's opacity for a vehicle `metres` (flat) from the beacon's middle.
    float ColumnAlpha(float metres) const;

private:
    void FadeColumn();

    engine::Vector3 ringRestScale{1, 1, 1};
    engine::Ref<engine::GameObject> vehicle_;
    float columnAlpha_ = 1;
};

}  // namespace game
