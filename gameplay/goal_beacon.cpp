#include "gameplay/goal_beacon.h"

#include "core/component_registry.h"
#include "core/time.h"
#include "core/transform.h"

#include <cmath>

namespace game {

void GoalBeacon::Start() {
    if (ring) ringRestScale = ring->localScale();
}

void GoalBeacon::Update() {
    if (!ring) return;
    // Grows from rest size and snaps back, like a sonar ping, so it reads as "here" from afar.
    const float phase = std::fmod(engine::Time::time() * kPulsesPerSecond, 1.0f);
    const float grow = 1 + kPulseGrowth * phase;
    ring->SetLocalScale({ringRestScale.x * grow, ringRestScale.y, ringRestScale.z * grow});
}

GoalBeacon* GoalBeacon::Nearest(const engine::Vector3& point) {
    GoalBeacon* nearest = nullptr;
    float best = 0;
    engine::ComponentRegistry<GoalBeacon>::ForEachInHierarchy([&](GoalBeacon* beacon) {
        const float distance = (beacon->transform()->position() - point).magnitude();
        if (!nearest || distance < best) {
            nearest = beacon;
            best = distance;
        }
    });
    return nearest;
}

}  // namespace game
