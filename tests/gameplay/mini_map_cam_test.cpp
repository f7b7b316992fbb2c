/*
 * Checks that the minimap camera hovers 20 units above the shared vehicle while keeping its own
 * rotation, and that it logs an error and holds still without one. Each test sets or clears
 * LevelGuidance::vehicleObj first, builds the camera hidden, then activates it and runs frames.
 */
#include "gameplay/mini_map_cam.h"

#include "core/graphics/camera.h"
#include "core/system/logger.h"
#include "gameplay/level_guidance.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

class MiniMapCamTest : public engine::testing::EngineTest {
protected:
    // The minimap camera as the level scene has it: looking straight down, hidden until driving starts.
    MiniMapCam* MakeMinimapCamera() {
        // The object is inactive before its components are added, so the test decides when
        // MiniMapCam begins. Its resting place matches no position expected of a following camera.
        camera = Make("minimapcam");
        camera->SetActive(false);
        camera->AddComponent<engine::Camera>()->projection = engine::CameraProjection::Orthographic;
        camera->transform()->SetEulerAngles({90, 0, 0});
        camera->transform()->SetPosition({100, 50, 100});
        return camera->AddComponent<MiniMapCam>();
    }

    Ref<GameObject> camera;
};

TEST_F(MiniMapCamTest, HoversTwentyUnitsAboveTheVehicleWithItsOwnRotation) {
    GameObject* vehicle = Make("bus");
    vehicle->transform()->SetPosition({3, 1, 4});
    LevelGuidance::vehicleObj = vehicle;
    MiniMapCam* cam = MakeMinimapCamera();
    const Quaternion lookingDown = camera->transform()->rotation();
    camera->SetActive(true);
    Frames(1);
    EXPECT_EQ(cam->player.get(), vehicle->transform());
    EXPECT_EQ(camera->transform()->position(), (Vector3{3, 21, 4}));

    // Driving, turning and climbing: the camera follows the position only.
    const Vector3 route[] = {{10, 1, 4}, {10, 3.5f, -20}, {-40, 0, -20}};
    // The vehicle has turned 135 degrees by the last stop, so a camera that took over its rotation
    // would fail. At height 3.5 the camera must be at 23.5.
    for (const Vector3& at : route) {
        vehicle->transform()->SetPosition(at);
        vehicle->transform()->Rotate({0, 45, 0});
        Frames(1);
        EXPECT_EQ(camera->transform()->position(), (Vector3{at.x, at.y + 20, at.z}));
        EXPECT_EQ(camera->transform()->rotation(), lookingDown);
    }
}

TEST_F(MiniMapCamTest, WithoutAVehicleItIsLoggedAndStaysPut) {
    engine::LogCapture capture;
    // Cleared explicitly, so the result does not depend on an earlier assignment.
    LevelGuidance::vehicleObj.reset();
    MakeMinimapCamera();
    camera->SetActive(true);
    Frames(3);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no vehicle to follow"));
    EXPECT_EQ(camera->transform()->position(), (Vector3{100, 50, 100}));
}

}  // namespace
}  // namespace game
