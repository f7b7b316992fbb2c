#pragma once

#include "content/world_parts.h"
#include "core/physics/collider.h"
#include "core/scene/game_object.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "core/scene/transform.h"
#include "gameplay/goal_beacon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {

// A goal zone carries one beacon whose column of light rises at least `minHeight` above the
// zone's floor, drawn unlit and translucent, and colliding with nothing.
inline void ExpectGoalBeacon(const engine::GameObject& zone, float minHeight = 25.0f) {
    const auto beacons = zone.GetComponentsInChildren<GoalBeacon>(true);
    ASSERT_EQ(beacons.size(), 1u) << zone.name();
    const engine::GameObject& beacon = *beacons.front()->gameObject();
    EXPECT_TRUE(beacons.front()->ring) << zone.name() << ": the ring it pulses";
    float top = 0;
    for (engine::MeshRenderer* mesh : beacon.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!mesh->material() || mesh->material()->name != "Beacon") continue;
        const engine::Transform* column = mesh->transform();
        // The unit cylinder spans -1..1 in y.
        const float height = column->lossyScale().y * 2;
        top = std::max(top, column->position().y + height / 2 - zone.transform()->position().y);
        EXPECT_TRUE(mesh->material()->transparent) << zone.name();
        EXPECT_EQ(mesh->material()->shader, "Unlit") << zone.name();
    }
    EXPECT_GE(top, minHeight) << zone.name() << ": the column must stand out from afar";
    EXPECT_TRUE(beacon.GetComponentsInChildren<engine::Collider>(true).empty()) << zone.name();
}

}  // namespace game
