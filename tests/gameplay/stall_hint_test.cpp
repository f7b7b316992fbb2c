/*
 * Checks that a banner appears when the throttle is held but the bus does not move, and that other
 * standstills leave it hidden. The fixture starts a mission level and gives the hint that level
 * and a hidden banner; Hold() then sets throttle and speed frame by frame, and the tests look at
 * the banner.
 */
#include "gameplay/stall_hint.h"
#include "tests/gameplay/mission_level.h"

namespace game::testing {
namespace {

class StallHintTest : public MissionLevelTest {
protected:
    void SetUp() override {
        MissionLevelTest::SetUp();
        StartLevel();
        level().StartGame();
        banner = GameObject::Create("banner");
        banner->SetActive(false);
        hint = GameObject::Create("hint")->AddComponent<StallHint>();
        hint->level = &level();
        hint->banner = banner;
    }

    // Holds the throttle (or not) for `seconds` with the bus kept at `speed` m/s.
    void Hold(float throttle, float speed, double seconds) {
        auto* driving = level().vehicleObj->GetComponent<LevelVehicleController>();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            driving->SetInputs({.throttle = throttle});
            // Set again before each frame, so the throttle cannot build up speed of its own; a
            // frozen bus is left as it is.
            if (!vehicleBody()->isKinematic()) vehicleBody()->SetVelocity(level().vehicleObj->transform()->forward() * speed);
            Frames(1);
        }
    }

    GameObject* banner = nullptr;
    StallHint* hint = nullptr;
};

TEST_F(StallHintTest, ThrottleHeldWithoutMovingShowsTheHintAfterThreeSeconds) {
    Hold(1, 0, 2.8);
    EXPECT_FALSE(banner->activeSelf());
    // 168 frames and now 24 more make 3.2 s, past the three-second mark.
    Hold(1, 0, 0.4);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(std::string(StallHint::kText), "REVERSE, THEN DRIVE ON");
    Hold(1, 3, 0.1);  // moving again
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(StallHintTest, StandingStillOnPurposeIsNoStall) {
    struct Case {
        const char* name;
        float throttle;
        bool kinematic;  // a parking hold freezes the bus
    };
    for (const Case& c : {Case{"no throttle", 0, false}, Case{"frozen in a zone", 1, true}}) {
        SCOPED_TRACE(c.name);
        vehicleBody()->SetIsKinematic(c.kinematic);
        // Four seconds, longer than a real stall needs to show the hint.
        Hold(c.throttle, 0, 4);
        EXPECT_FALSE(banner->activeSelf());
    }
    vehicleBody()->SetIsKinematic(false);
    Hold(1, 0, 2);
    level().MissionFail(LevelController::kGeneralFailure);  // and once the run is over, nothing
    // Two seconds before the failure and two after would add up to a stall if the run still
    // counted.
    Hold(1, 0, 2);
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace game::testing
