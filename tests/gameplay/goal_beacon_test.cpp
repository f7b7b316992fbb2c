/*
 * Checks that a beacon's column fades as the bus nears it, and that this touches no other beacon.
 * Two beacons start from one material of opacity 0.6; the bus is moved about near the first while
 * the second stands 200 units off. Both opacities are read after a frame, and the shared material
 * at the end.
 */
#include "gameplay/goal_beacon.h"

#include "core/scene/game_object.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "progress/static_objects.h"
#include "tests/support/engine_fixture.h"

#include <memory>

namespace game {
namespace {

using engine::GameObject;

class GoalBeaconTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shared->color.a = 0.6f;
        for (GoalBeacon** beacon : {&near, &far}) {
            GameObject* object = Make("Beacon");
            auto* renderer = Make("Column", object->transform())->AddComponent<engine::MeshRenderer>();
            // Both columns get the same material object, so a fade written straight into it would
            // show on the other beacon as well.
            renderer->SetMaterial(shared);
            *beacon = object->AddComponent<GoalBeacon>();
            (*beacon)->column = renderer;
        }
        far->transform()->SetPosition({200, 0, 0});
        bus = Make("Bus");
        bus->tag = StaticObjects::PlayerTag;
    }
    float Alpha(GoalBeacon* beacon) { return beacon->column->material()->color.a; }

    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Beacon");
    GoalBeacon* near = nullptr;
    GoalBeacon* far = nullptr;
    GameObject* bus = nullptr;
};

TEST_F(GoalBeaconTest, TheColumnFadesAsTheBusComesIntoItsZone) {
    struct Case {
        float metres;
        float share;  // of the column's own opacity
    };
    // On a straight ramp 13 lies midway between the rows for 6 and 20, so its share is the mean of
    // kFadedShare and 1. Beyond either end the share stays level, as the rows for 40 and 0 show.
    for (const Case c : {Case{40, 1}, Case{20, 1}, Case{13, (1 + GoalBeacon::kFadedShare) / 2}, Case{6, GoalBeacon::kFadedShare},
                         Case{0, GoalBeacon::kFadedShare}}) {
        SCOPED_TRACE(c.metres);
        bus->transform()->SetPosition({0, 5, c.metres});  // the height does not count
        Frames(1);
        EXPECT_NEAR(Alpha(near), 0.6f * c.share, 1e-4f);
        EXPECT_NEAR(Alpha(far), 0.6f, 1e-4f) << "each beacon fades alone";
    }
    EXPECT_NEAR(shared->color.a, 0.6f, 1e-6f) << "the shared material is left as it was";
}

}  // namespace
}  // namespace game
