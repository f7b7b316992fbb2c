#include "core/physics/box_collider.h"
#include "core/physics/rigidbody.h"
#include "gameplay/prop_script.h"
#include "gameplay/run_stars.h"
#include "gameplay/run_tally.h"
#include "platform/camera/camera_shake.h"
#include "tests/gameplay/gameplay_scene.h"

#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kRoad = 8, kTerrain = 9;

TEST(RunStars, EachStarHasItsReasonInWords) {
    struct Case {
        RunStars::Run run;
        int stars;
        const char* time;
        const char* hits;
        const char* road;
    };
    const Case cases[] = {
        {{42, 120, 0, 0}, 3, "Time left 0:42", "No hits", "Stayed on the road"},
        {{29, 120, 1, 15}, 1, "Time left 0:29", "1 hit", "Stayed on the road"},    // a quarter is 30 s
        {{30, 120, 3, 15.5f}, 1, "Time left 0:30", "3 hits", "Off the road 16 m"},
        {{125, 600, 0, 84.6f}, 1, "Time left 2:05", "No hits", "Off the road 85 m"},
        {{0, 0, 2, 40}, 0, "Time left 0:00", "2 hits", "Off the road 40 m"},
    };
    for (const Case& c : cases) {
        const RunStars stars = RunStars::Of(c.run);
        SCOPED_TRACE(c.time);
        EXPECT_EQ(stars.count(), c.stars);
        EXPECT_EQ(stars.reasons[0].text, c.time);
        EXPECT_EQ(stars.reasons[1].text, c.hits);
        EXPECT_EQ(stars.reasons[2].text, c.road);
        EXPECT_EQ(stars.reasons[1].earned, c.run.hits == 0);
    }
}

// The weightless bus of the rules' tests with a tally, over a road and the grass beyond it.
class RunTallyTest : public testing::GameplayScene {
protected:
    void SetUp() override {
        GameplayScene::SetUp();
        tally = bus->AddComponent<RunTally>();
        tally->groundLayers = (1u << kRoad) | (1u << kTerrain);
        tally->offRoadLayer = kTerrain;
        Slab("Road", kRoad, -40, 0);
        Slab("Grass", kTerrain, 0, 40);
    }
    // Ground from z0 to z1 whose top is just under the bus's floor, touching it.
    void Slab(const char* name, int layer, float z0, float z1) {
        GameObject* slab = Make(name);
        slab->layer = layer;
        slab->transform()->SetPosition({0, -1.5f, (z0 + z1) / 2});
        slab->AddComponent<engine::BoxCollider>()->SetSize({20, 1.02f, z1 - z0});
    }
    GameObject* Wall(float z) {
        GameObject* wall = Make("Fence");
        wall->transform()->SetPosition({0, 0, z});
        wall->AddComponent<engine::BoxCollider>()->SetSize({20, 2, 0.5f});
        return wall;
    }
    // Pushes the bus along +z at `speed` for `steps` fixed steps, as a held throttle does.
    void Drive(float speed, int steps) {
        for (int k = 0; k < steps; ++k) {
            body->SetVelocity({0, 0, speed});
            Steps(1);
        }
    }

    RunTally* tally = nullptr;
};

TEST_F(RunTallyTest, OnlyTheMetresOverTheGrassCountAsOffTheRoad) {
    Park({0, 0, -10});
    Steps(1);
    Drive(5, 200);  // 20 m: half on the road, half over the grass
    EXPECT_EQ(tally->hits(), 0) << "the ground it drives on is no hit";
    EXPECT_NEAR(tally->offRoadMetres(), 10, 1);
}

TEST_F(RunTallyTest, AHitCountsOnceHoweverLongTheBusGrindsAgainstIt) {
    Wall(-5);
    Park({0, 0, -12});
    Steps(1);
    Drive(6, 150);  // into the fence, then held against it for two seconds
    EXPECT_EQ(tally->hits(), 1);
    Drive(-3, 50);  // back off, and into it again
    Drive(6, 60);
    EXPECT_EQ(tally->hits(), 2);
    Drive(-3, 50);
    Drive(0.5f, 150);  // a careful creep up to it is a touch, not a hit
    EXPECT_EQ(tally->hits(), 2);
}

TEST_F(RunTallyTest, AKnockedOverLampPostIsOneHit) {
    Make("Camera")->AddComponent<platform::CameraShake>();
    GameObject* post = TriggerBox("LampPost", {0, 0, -4}, {0.4f, 3, 0.4f});
    post->AddComponent<PropScript>();
    Park({0, 0, -12});
    Steps(1);
    Drive(6, 100);
    ASSERT_TRUE(post->GetComponent<PropScript>()->knockedOver());
    EXPECT_EQ(tally->hits(), 1) << "the trigger, then the fallen post's body: one hit";
}

}  // namespace
}  // namespace game
