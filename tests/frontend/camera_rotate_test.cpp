/*
 * Checks a camera that orbits a target: how its yaw, pitch and distance are aimed, limited and
 * eased. Tests set the aimed values through a drag, SetPos or the field itself, run frames, and
 * compare them with where the camera's transform really ends up. The aimed values change at once
 * or in fixed steps, while the transform follows more slowly, which is why the longer frame runs
 * come before the transform is measured.
 */
#include "frontend/camera_rotate.h"

#include "core/input/input_state.h"
#include "tests/support/engine_fixture.h"

#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class CameraRotateTest : public engine::testing::EngineTest {
protected:
    // The object stays inactive until the target is assigned, because activation is when the
    // component looks for one and creates its own if there is none. The results of that set-up can
    // be read straight after this returns.
    CameraRotate* MakeCamera(GameObject* target = nullptr) {
        camera = Make("OrbitCamera");
        camera->SetActive(false);
        auto* orbit = camera->AddComponent<CameraRotate>();
        if (target) orbit->targetObject = target->transform();
        camera->SetActive(true);
        return orbit;
    }
    float Distance(const CameraRotate& orbit) const {
        return (camera->transform()->position() - orbit.targetObject->position()).magnitude();
    }
    GameObject* camera = nullptr;
};

// One turn is added or taken off before the limits apply: -400 becomes -40, which lies within -80
// to 80, whereas clamping first would give -80.
TEST(CameraRotateClampTest, AnglesWrapOnceThenClamp) {
    const struct {
        float angle, min, max, expected;
    } cases[] = {{-370, -360, 360, -10}, {370, -360, 360, 10}, {100, -80, 80, 80},
                 {-100, -80, 80, -80}, {-400, -80, 80, -40}, {45, -80, 80, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

TEST_F(CameraRotateTest, WithoutATargetOneIsCreatedInFrontAndTheCameraOrbitsIt) {
    CameraRotate* orbit = MakeCamera();
    EXPECT_EQ(CameraRotate::instance.get(), orbit);
    ASSERT_TRUE(orbit->targetObject);
    EXPECT_EQ(orbit->targetObject->gameObject()->name(), "Cam Target");
    EXPECT_NEAR((orbit->targetObject->position() - Vector3{0, 0, 5}).magnitude(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(orbit->currentDistance, 5);
    Frames(1);
    EXPECT_NEAR(Distance(*orbit), 5, 1e-4f);
}

TEST_F(CameraRotateTest, DraggingTurnsTheCameraAndReleasingKeepsTheAngle) {
    GameObject* target = Make("Bus");
    target->transform()->SetPosition({3, 1, 0});
    CameraRotate* orbit = MakeCamera(target);
    auto& input = engine::InputState::Current();
    orbit->OnBeginDrag();
    input.SetAxis("Mouse X", 1.0f);
    Frames(2);
    EXPECT_TRUE(orbit->isDragging);
    EXPECT_NEAR(orbit->xDeg, 8, 1e-3f) << "4 degrees of yaw per frame of one unit of movement";
    // That makes 90 frames of 4 degrees, exactly 360, which is still within range. Ten more reach
    // 400, which wraps to 40.
    Frames(88);
    EXPECT_NEAR(orbit->xDeg, 360, 1e-2f);
    Frames(10);
    EXPECT_NEAR(orbit->xDeg, 40, 1e-2f) << "past 360 the yaw wraps once";
    input.SetAxis("Mouse X", 0.0f);
    orbit->OnEndrag();
    Frames(120);
    EXPECT_FALSE(orbit->isDragging);
    EXPECT_NEAR(orbit->xDeg, 40, 1e-2f) << "releasing keeps the angle";
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 40, 0.5f) << "eased to the yaw aimed at";
    EXPECT_NEAR(Distance(*orbit), 5, 1e-3f);
}

TEST_F(CameraRotateTest, SetPosMovesToTheGoalInTwentyFramesStartingNextFrame) {
    CameraRotate* orbit = MakeCamera(Make("Bus"));
    orbit->SetPos(60, 30, 10);
    EXPECT_FLOAT_EQ(orbit->xDeg, 0);
    // A twentieth of each way per frame: 60 / 20 = 3, 30 / 20 = 1.5, and from distance 5 to 10 a
    // step of 0.25.
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->xDeg, 3);
    EXPECT_FLOAT_EQ(orbit->yDeg, 1.5f);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 5.25f);
    Frames(19);
    EXPECT_NEAR(orbit->xDeg, 60, 1e-3f);
    EXPECT_NEAR(orbit->yDeg, 30, 1e-3f);
    EXPECT_NEAR(orbit->desiredDistance, 10, 1e-3f);
    Frames(300);
    EXPECT_FLOAT_EQ(orbit->xDeg, 60) << "never past the goal";
    EXPECT_NEAR(Distance(*orbit), 10, 1e-2f);
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 30, 0.5f);
}

TEST_F(CameraRotateTest, DistanceStaysWithinItsLimits) {
    CameraRotate* orbit = MakeCamera(Make("Bus"));
    // Written straight to the field, past the limit; the next frames bring the aimed value back to
    // 20 and the camera eases out to it.
    orbit->desiredDistance = 50;
    Frames(400);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 20);
    EXPECT_NEAR(Distance(*orbit), 20, 1e-2f);
}

}  // namespace
}  // namespace game
