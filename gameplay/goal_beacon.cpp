/*
 * Animates a goal's light column and ground ring and finds the beacon nearest to a point. Start
 * records the ring's rest scale and the column's rest opacity, and Update works from those values
 * every frame instead of from the last result, so neither pulse nor fade drifts.
 */
#include "gameplay/goal_beacon.h"

#include "core/scene/component_registry.h"
#include "core/scene/game_object.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/flow/time.h"
#include "core/scene/transform.h"
#include "progress/static_objects.h"

#include <algorithm>
#include <memory>

#include <cmath>

namespace game {

void GoalBeacon::Start() {
    if (ring) ringRestScale = ring->localScale();
    if (column && column->material()) {
        // Faded alone, not every beacon sharing the material.
        column->SetMaterial(std::make_shared<engine::Material>(*column->material()));
        columnAlpha_ = column->material()->color.a;
    }
}

float GoalBeacon::ColumnAlpha(float metres) const {
    // At 13 m with the default distances share is (13 - 6) / 14 = 0.5, so the column keeps 0.15 +
    // 0.85 * 0.5 = 0.575 of its opacity. Distances that leave no range to fade over give full
    // opacity and avoid a division by zero.
    const float share = fadeFrom > fadeTo ? std::clamp((metres - fadeTo) / (fadeFrom - fadeTo), 0.0f, 1.0f) : 1.0f;
    return columnAlpha_ * (kFadedShare + (1 - kFadedShare) * share);
}

void GoalBeacon::FadeColumn() {
    if (!column || !column->material()) return;
    // Looked up again while none is held, so a vehicle placed after the beacon is still found.
    if (!vehicle_) vehicle_ = engine::GameObject::FindWithTag(StaticObjects::PlayerTag);
    if (!vehicle_) return;
    engine::Vector3 to = vehicle_->transform()->position() - transform()->position();
    // Height is left out, as ColumnAlpha expects a flat distance.
    to.y = 0;
    column->material()->color.a = ColumnAlpha(to.magnitude());
}

void GoalBeacon::Update() {
    FadeColumn();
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
        // The first beacon is taken whatever its distance; on equal distances the earlier one
        // stays.
        if (!nearest || distance < best) {
            nearest = beacon;
            best = distance;
        }
    });
    return nearest;
}

}  // namespace game
