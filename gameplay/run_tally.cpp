#include "gameplay/run_tally.h"

#include "core/flow/time.h"
#include "core/physics/collider.h"
#include "core/physics/collision.h"
#include "core/physics/physics.h"
#include "core/physics/raycast_hit.h"
#include "core/physics/rigidbody.h"
#include "core/scene/game_object.h"
#include "core/scene/transform.h"
#include "gameplay/prop_script.h"

namespace game {

void RunTally::Start() { last_ = transform()->position(); }

void RunTally::FixedUpdate() {
    const engine::Vector3 now = transform()->position();
    const engine::Vector3 moved{now.x - last_.x, 0, now.z - last_.z};
    last_ = now;
    if (offRoadLayer < 0 || moved.magnitude() > kLongestStep) return;
    engine::RaycastHit ground;
    const engine::Vector3 up{0, 1, 0};
    if (!engine::Physics::Raycast(now + up, {0, -1, 0}, ground, kGroundReach, groundLayers, engine::TriggerQuery::kIgnore))
        return;  // in the air, or over nothing drivable: neither road nor off it
    if (ground.collider && ground.collider->gameObject()->layer == offRoadLayer) offRoadMetres_ += moved.magnitude();
}

void RunTally::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || (groundLayers & (1u << collision.gameObject->layer)) != 0) return;
    if (collision.relativeVelocity.magnitude() < kHitSpeed) return;
    CountHit(collision.gameObject);
}

void RunTally::OnTriggerEnter(engine::Collider* other) {
    // A roadside prop stands as a trigger until the vehicle knocks it over.
    if (!other) return;
    if (auto* prop = other->gameObject()->GetComponentInParent<PropScript>()) CountHit(prop->gameObject());
}

void RunTally::CountHit(const engine::GameObject* what) {
    // The pointer only tells objects apart; it is never followed.
    const float now = engine::Time::time();
    const auto last = lastHitAt_.find(what);
    const bool again = last != lastHitAt_.end() && now - last->second < kSameHitSeconds;
    lastHitAt_[what] = now;
    if (!again) ++hits_;
}

}  // namespace game
