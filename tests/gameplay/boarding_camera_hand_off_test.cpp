#include "gameplay/boarding_camera_hand_off.h"

#include "core/graphics/camera.h"
#include "tests/gameplay/gameplay_scene.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class BoardingCameraHandOffTest : public testing::GameplayScene {
protected:
    void SetUp() override {
        GameplayScene::SetUp();
        rig = Make("CamStartPos");
        rig->AddComponent<engine::Camera>();
        rig->transform()->SetPosition(kCutscenePose);
        rig->SetActive(false);
        handOff = rig->AddComponent<BoardingCameraHandOff>();
        car->isParked = true;  // stopped at the pick-up, the door button pressed
    }
    void Drive(const Vector3& to) {
        Park(to);
        Steps(1);
    }

    static constexpr Vector3 kCutscenePose{12, 3, -25};
    GameObject* rig = nullptr;
    BoardingCameraHandOff* handOff = nullptr;
};

TEST_F(BoardingCameraHandOffTest, TheCutscenePictureStaysWhileBoardingAndChasesTheBusOnceItDrivesOff) {
    rig->SetActive(true);
    Steps(2);
    Drive({0, 0, -19});  // nudged while the passengers still walk in
    EXPECT_FALSE(handOff->following());
    EXPECT_EQ(rig->transform()->position(), kCutscenePose);

    car->isParked = false;  // everyone seated: the bus is the player's again
    Drive({0, 0, -19.5f});  // less than a metre: still the cutscene picture
    EXPECT_FALSE(handOff->following());
    Drive({0, 0, -14});
    ASSERT_TRUE(handOff->following());
    const Vector3 camera = rig->transform()->position();
    EXPECT_GT(camera.y, 5.0f) << "above the bus";
    EXPECT_LT(camera.z, -14.0f - 5.0f) << "behind the bus, which faces +z";

    // Hidden when the follow camera returns; shown again it starts from the cutscene pose.
    rig->SetActive(false);
    EXPECT_EQ(rig->transform()->position(), kCutscenePose);
    car->isParked = true;
    rig->SetActive(true);
    Steps(1);
    EXPECT_FALSE(handOff->following());
    EXPECT_EQ(rig->transform()->position(), kCutscenePose);
}

}  // namespace
}  // namespace game
