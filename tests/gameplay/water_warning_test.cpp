#include "core/physics/box_collider.h"
#include "gameplay/water_warning.h"
#include "progress/static_objects.h"
#include "tests/gameplay/mission_level.h"

namespace game::testing {
namespace {

// A mission level with a lake whose near shore lies 30 m north of the bus.
class WaterWarningTest : public MissionLevelTest {
protected:
    void SetUp() override {
        MissionLevelTest::SetUp();
        StartLevel();
        level().StartGame();
        GameObject* lake = GameObject::Create("Lake");
        lake->tag = StaticObjects::WaterTag;
        lake->transform()->SetPosition({0, -1, 40});
        auto* box = lake->AddComponent<engine::BoxCollider>();
        box->SetSize({30, 2, 20});
        box->SetIsTrigger(true);
        banner = GameObject::Create("banner");
        banner->SetActive(false);
        warning = GameObject::Create("warning")->AddComponent<WaterWarning>();
        warning->banner = banner;
    }

    // Drives at `velocity` for `seconds`, from `from`.
    void Drive(Vector3 from, Vector3 velocity, double seconds) {
        level().vehicleObj->transform()->SetPosition(from);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            vehicleBody()->SetVelocity(velocity);
            Frames(1);
        }
    }

    GameObject* banner = nullptr;
    WaterWarning* warning = nullptr;
};

TEST_F(WaterWarningTest, WarnsWhileTheBusHeadsForTheWaterAtSpeed) {
    Drive({0, 0, 0}, {0, 0, 2}, 0.5);  // at a crawl, 30 m off: nothing yet
    EXPECT_FALSE(banner->activeSelf());
    Drive({0, 0, 5}, {0, 0, 9}, 0.2);  // at 9 m/s it is two seconds and a bus length away
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(warning->warning());
}

TEST_F(WaterWarningTest, SaysNothingDrivingAwayOrPastTheShore) {
    Drive({0, 0, 25}, {0, 0, -9}, 0.5);   // close, but leaving it
    EXPECT_FALSE(banner->activeSelf());
    Drive({-40, 0, 20}, {9, 0, 0}, 0.3);  // along the shore, 10 m off it
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(WaterWarningTest, TheBannerStaysASecondAfterTheBusTurnsAway) {
    Drive({0, 0, 10}, {0, 0, 9}, 0.1);
    ASSERT_TRUE(banner->activeSelf());
    Drive({0, 0, 10}, {0, 0, -9}, 0.5);
    EXPECT_TRUE(banner->activeSelf()) << "no flicker while turning";
    Drive({0, 0, 5}, {0, 0, -9}, 0.7);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(WaterWarningTest, MeasuresToTheBoxOnTheGroundInItsOwnTurn) {
    GameObject* pond = GameObject::Create("Pond");
    pond->transform()->SetPosition({10, 0, 0});
    pond->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // 4 wide along z now, 2 along x
    pond->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 2});
    const std::vector<engine::Ref<GameObject>> waters{pond};
    EXPECT_FLOAT_EQ(WaterWarning::DistanceToWater({10, 5, 1.5f}, waters), 0);  // inside, whatever the height
    EXPECT_NEAR(WaterWarning::DistanceToWater({5, 0, 0}, waters), 4, 1e-4);
    EXPECT_NEAR(WaterWarning::DistanceToWater({10, 0, 5}, waters), 3, 1e-4);
    EXPECT_GT(WaterWarning::DistanceToWater({0, 0, 0}, {}), 1e6);
}

}  // namespace
}  // namespace game::testing
