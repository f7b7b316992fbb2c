/*
 * Runs a follow camera frame by frame behind a target and measures where it ends up. The fixture
 * places a target away from the origin, and two helpers judge the result: one how squarely the
 * camera stands behind, the other its distance, height and aim. The single test takes the camera
 * from no target to a new one, through a turn, and on to a second target, so each stage starts
 * from the pose the last one left.
 */
#include "core/quaternion.h"
#include "platform/follow_camera.h"
#include "tests/support/engine_fixture.h"

namespace platform {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class FollowCameraTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = Make("Bus")->transform();
        target->SetPosition({10, 0, 20});
        camera = Make("Camera")->AddComponent<FollowCamera>();
    }
    // How squarely the camera stands behind the target (1: right behind), looking flat.
    float Behind() const {
        Vector3 toTarget = target->position() - camera->transform()->position();
        // Height is dropped from both directions, so the camera being above the target does not
        // lower the score.
        toTarget.y = 0;
        Vector3 forward = target->forward();
        forward.y = 0;
        return Vector3::Dot(toTarget.normalized(), forward.normalized());
    }
    void ExpectInPlace() const {
        const Vector3 at = camera->transform()->position();
        const Vector3 flat{at.x - target->position().x, 0, at.z - target->position().z};
        EXPECT_NEAR(flat.magnitude(), camera->distance, 1e-3f);
        EXPECT_NEAR(at.y, target->position().y + camera->height, 1e-2f);
        // The camera aims at a point lookHeight above the target's position, not at the position
        // itself.
        const Vector3 look = (target->position() + Vector3::up() * camera->lookHeight - at).normalized();
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), look), 0.9999f);
    }

    Transform* target = nullptr;
    FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, SnapsBehindANewTargetThenSwingsRoundAfterATurn) {
    Frames(1);
    EXPECT_EQ(camera->transform()->position(), Vector3{}) << "no target: stays put";

    camera->target = target;
    Frames(1);
    EXPECT_GT(Behind(), 0.9999f);
    ExpectInPlace();

    // A right turn of 90° and a climb: the view lags, then settles behind and above again.
    target->SetPositionAndRotation({10, 3, 20}, Quaternion::AngleAxis(90, Vector3::up()));
    Frames(1);
    // The target now faces +x while the camera still stands on its -z side, so the two directions
    // are nearly at right angles and the dot product is near 0.
    EXPECT_LT(Behind(), 0.2f);
    EXPECT_LT(camera->transform()->position().y, 3 + camera->height - 0.5f);
    Frames(180);
    EXPECT_GT(Behind(), 0.999f);
    ExpectInPlace();
    EXPECT_LT(camera->transform()->position().x, target->position().x - camera->distance * 0.99f);  // behind is -x now

    // Another target is picked up in place at once.
    Transform* other = Make("Minibus")->transform();
    other->SetPositionAndRotation({-50, 0, 0}, Quaternion::AngleAxis(-45, Vector3::up()));
    camera->target = other;
    // The helpers measure against the fixture's own pointer, so it has to change together with the
    // camera's.
    target = other;
    Frames(1);
    EXPECT_GT(Behind(), 0.9999f);
    ExpectInPlace();
}

}  // namespace
}  // namespace platform
