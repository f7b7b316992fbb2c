/*
 * Each Update projects the vehicle's position forward along its velocity and measures how far that
 * point is from the known water boxes. A hit only stamps the time, and the banner follows from the
 * age of that stamp. The boxes are gathered once, by a search repeated at intervals until it finds
 * some.
 */
#include "gameplay/water_warning.h"

#include "core/physics/box_collider.h"
#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"
#include "core/flow/time.h"
#include "core/scene/transform.h"
#include "core/math/vector3.h"
#include "gameplay/mission_events.h"
#include "progress/static_objects.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kNowhere = 1e9f;

}  // namespace

void WaterWarning::Update() {
    const double now = engine::Time::time();
    // The start value of lookedAt_ lies far in the past, so the first Update searches at once.
    if (waters_.empty() && now - lookedAt_ >= kSearchSeconds) {
        lookedAt_ = now;
        FindWater();
    }
    if (HeadingForWater()) warnedAt_ = now;
    const bool warn = now - warnedAt_ < kHoldSeconds;
    if (warn != warning_ && banner) banner->SetActive(warn);
    warning_ = warn;
}

void WaterWarning::FindWater() {
    // Tagged objects without a box are left out, since the distance is measured to a box.
    for (engine::GameObject* water : engine::GameObject::FindGameObjectsWithTag(StaticObjects::WaterTag))
        if (water->GetComponent<engine::BoxCollider>()) waters_.emplace_back(water);
}

bool WaterWarning::HeadingForWater() const {
    MissionEvents* mission = MissionEvents::Current();
    engine::GameObject* vehicle = mission ? mission->VehicleObj() : nullptr;
    if (!vehicle || !vehicle->activeInHierarchy() || waters_.empty()) return false;
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    if (!body) return false;
    engine::Vector3 velocity = body->velocity();
    // Falling or bouncing must not count as speed towards the water.
    velocity.y = 0;
    const float speed = velocity.magnitude();
    if (speed < kMinimumSpeed) return false;
    const engine::Vector3 way = velocity / speed;
    // At 10 m/s the point lies 6 + 10 * 2 = 26 metres ahead of the vehicle's position.
    const engine::Vector3 ahead = vehicle->transform()->position() + way * (kNoseMetres + speed * kLookAheadSeconds);
    return DistanceToWater(ahead, waters_) < kMargin;
}

float WaterWarning::DistanceToWater(const engine::Vector3& point, const std::vector<engine::Ref<engine::GameObject>>& waters) {
    float nearest = kNowhere;
    for (const auto& water : waters) {
        if (!water) continue;
        auto* box = water->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        engine::Transform* t = water->transform();
        // In the volume's own space its box is centred on `center`, `size` across.
        const engine::Vector3 local = t->InverseTransformPoint(point) - box->center();
        const engine::Vector3 scale = t->lossyScale();
        // The gap to the box's side is found in local units, then scaled to metres: a local x of 7
        // against a size of 10 at scale 2 gives (7 - 5) * 2 = 4. Within the box's width it is 0.
        const float dx = std::max(0.0f, std::abs(local.x) - box->size().x / 2) * std::abs(scale.x);
        const float dz = std::max(0.0f, std::abs(local.z) - box->size().z / 2) * std::abs(scale.z);
        nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
    return nearest;
}

}  // namespace game
