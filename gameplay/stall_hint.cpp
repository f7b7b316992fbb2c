/*
 * Adds up frame time for as long as Stalled holds and shows the banner once the sum reaches the
 * limit. Stalled reads the level, the vehicle's controller and its body afresh each frame.
 */
#include "gameplay/stall_hint.h"

#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"
#include "core/flow/time.h"
#include "gameplay/level_controller.h"
#include "platform/vehicle/vehicle_controller.h"

namespace game {

void StallHint::Update() {
    // One frame that is not stalled starts the count over, even after 2.9 seconds.
    stalledFor_ = Stalled() ? stalledFor_ + engine::Time::deltaTime() : 0;
    const bool show = stalledFor_ >= kStallSeconds;
    if (show != shown_ && banner) banner->SetActive(show);
    shown_ = show;
}

bool StallHint::Stalled() const {
    engine::GameObject* vehicle = level ? level->vehicleObj.get() : nullptr;
    if (!vehicle || !vehicle->activeInHierarchy() || level->isGameOver) return false;
    auto* driving = vehicle->GetComponent<platform::VehicleController>();
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    if (!driving || !driving->enabled() || !body || body->isKinematic()) return false;
    constexpr float kKmhPerMs = 3.6f;
    // The limit of 1 km/h is about 0.28 m/s.
    return driving->inputs().throttle > 0 && driving->inputs().brake == 0 &&
           body->velocity().magnitude() * kKmhPerMs < kStallKmh;
}

}  // namespace game
