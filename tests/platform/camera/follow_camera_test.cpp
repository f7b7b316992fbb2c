#include "core/physics/box_collider.h"
#include "core/math/motion_smoothing.h"
#include "core/physics/physics.h"
#include "core/math/quaternion.h"
#include "core/physics/rigidbody.h"
#include "core/physics/sphere_collider.h"
#include "platform/camera/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <algorithm>
#include <cmath>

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
        toTarget.y = 0;
        Vector3 forward = target->forward();
        forward.y = 0;
        return Vector3::Dot(toTarget.normalized(), forward.normalized());
    }
    // Where the view's centre meets the ground the target stands on.
    Vector3 GroundInSight() const {
        const Vector3 at = camera->transform()->position(), look = camera->transform()->forward();
        return at + look * ((target->position().y - at.y) / look.y);
    }
    // Metres ahead of the target along its heading.
    float Ahead(const Vector3& point) const { return Vector3::Dot(point - target->position(), target->forward()); }
    void ExpectInPlace() const {
        const FollowCamera::Offset& offset = camera->offset();
        const Vector3 at = camera->transform()->position();
        const Vector3 flat{at.x - target->position().x, 0, at.z - target->position().z};
        EXPECT_NEAR(flat.magnitude(), offset.distance, 1e-3f);
        EXPECT_NEAR(at.y, target->position().y + offset.height, 1e-2f);
        const Vector3 aim = target->position() + Vector3::up() * camera->lookHeight + target->forward() * offset.aimAhead;
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), (aim - at).normalized()), 0.9999f);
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
    EXPECT_LT(Behind(), 0.99f);
    EXPECT_GT(Behind(), std::cos(camera->maxHeadingLag * Quaternion::kDegToRad) - 1e-3f) << "never side on";
    EXPECT_LT(camera->transform()->position().y, 3 + camera->chase.height - 0.5f);
    Frames(180);
    EXPECT_GT(Behind(), 0.999f);
    ExpectInPlace();
    EXPECT_LT(camera->transform()->position().x, target->position().x - camera->chase.distance * 0.99f);  // behind is -x now

    // Another target is picked up in place at once.
    Transform* other = Make("Minibus")->transform();
    other->SetPositionAndRotation({-50, 0, 0}, Quaternion::AngleAxis(-45, Vector3::up()));
    camera->target = other;
    target = other;
    Frames(1);
    EXPECT_GT(Behind(), 0.9999f);
    ExpectInPlace();
}

// Each view stands well above and behind the target and aims at the road ahead of it, the
// chase view far enough ahead to show what the driver heads for.
TEST_F(FollowCameraTest, EachViewStandsAboveAndBehindAndSeesTheRoadAhead) {
    struct Case {
        FollowCamera::View view;
        float above, behind, groundAhead;  // metres, at least
    };
    camera->target = target;
    for (const Case c : {Case{FollowCamera::View::Chase, 6, 12, 9}, Case{FollowCamera::View::High, 18, 5, 4}}) {
        SCOPED_TRACE(c.view == FollowCamera::View::Chase ? "chase" : "high");
        if (camera->view() != c.view) camera->SwitchView();
        Frames(300);
        const Vector3 at = camera->transform()->position();
        EXPECT_GE(at.y - target->position().y, c.above);
        EXPECT_LE(Ahead(at), -c.behind);
        EXPECT_GE(Ahead(GroundInSight()), c.groundAhead);
        ExpectInPlace();
    }
}

TEST_F(FollowCameraTest, CKeySwitchesToTheHighViewAndBack) {
    camera->target = target;
    Frames(2);
    const float chaseHeight = camera->transform()->position().y;
    for (FollowCamera::View expected : {FollowCamera::View::High, FollowCamera::View::Chase}) {
        engine::testing::TapKey(engine(), engine::KeyCode::C);
        EXPECT_EQ(camera->view(), expected);
    }
    engine::testing::TapKey(engine(), engine::KeyCode::C);
    Frames(300);
    EXPECT_GT(camera->transform()->position().y, chaseHeight + 10) << "settled high up";
}

// On a steady turn the view lags behind, but never so far that the target shows side on.
TEST_F(FollowCameraTest, ATightTurnNeverShowsTheTargetSideOn) {
    camera->target = target;
    Frames(1);
    float least = 1;
    for (int frame = 0; frame < 240; ++frame) {
        target->SetRotation(Quaternion::AngleAxis(1.5f * frame, Vector3::up()));  // 90 degrees a second
        Frames(1);
        least = std::min(least, Behind());
    }
    EXPECT_GT(least, std::cos((camera->maxHeadingLag + 1) * Quaternion::kDegToRad));
    EXPECT_LT(least, 0.999f) << "it does lag";
}

// Moving, the view aims further along the way the target goes, up to maxLookAhead.
TEST_F(FollowCameraTest, AimLeadsTheTargetsMotion) {
    camera->target = target;
    Frames(60);
    const float atRest = Ahead(GroundInSight());
    for (int frame = 0; frame < 180; ++frame) {
        target->SetPosition(target->position() + target->forward() * (20.0f / 60));  // 20 m/s
        Frames(1);
    }
    const float moving = Ahead(GroundInSight());
    EXPECT_GT(moving, atRest + 5);
    EXPECT_LT(moving, atRest + camera->maxLookAhead * 1.5f) << "the lead is capped";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A body driven by physics moves in 50 Hz steps; frames at 60 Hz see it move every frame
// but one in six. With smoothing on, the chasing camera advances the same every frame.
TEST(FollowCameraSmoothingTest, ChasesAPhysicsBodyInEvenFrameStepsWhenSmoothed) {
    for (bool smoothed : {false, true}) {
        SCOPED_TRACE(smoothed ? "smoothed" : "as stepped");
        engine::Engine engine;
        if (smoothed) engine.AddSystem<engine::MotionSmoothing>();
        engine::GameObject* bus = engine::GameObject::Create("Bus");
        bus->AddComponent<engine::SphereCollider>();
        auto* body = bus->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<FollowCamera>();
        camera->target = bus->transform();
        engine.RunFrames(2);
        body->SetVelocity({0, 0, 6});  // 0.1 m a frame
        engine.RunFrames(6);
        float least = 1e9f, most = 0;
        for (int frame = 0; frame < 30; ++frame) {
            const float before = camera->transform()->position().z;
            engine.Frame(1.0 / 60.0);
            const float advance = camera->transform()->position().z - before;
            least = std::min(least, advance);
            most = std::max(most, advance);
        }
        if (smoothed) {
            EXPECT_NEAR(least, 0.1f, 0.002f);
            EXPECT_NEAR(most, 0.1f, 0.002f);
        } else {
            EXPECT_NEAR(least, 0.0f, 1e-4f);  // a frame without a step
            EXPECT_NEAR(most, 0.12f, 1e-3f);  // a whole step in one frame
        }
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A vehicle as the level has one: a controller with its file's data, switched off so the
// test moves it by hand (and its body is kinematic).
class FollowVehicleTest : public FollowCameraTest {
protected:
    VehicleController* Drive(const char* file) {
        auto data = VehicleData::Load(std::string(ST_ASSETS_DIR "/vehicles/") + file);
        EXPECT_TRUE(data);
        auto* driving = target->gameObject()->AddComponent<VehicleController>();
        EXPECT_TRUE(driving->Apply(*data));
        driving->SetEnabled(false);
        camera->target = target;
        Frames(1);
        return driving;
    }
    // The camera's flat heading from where it stands to the target, degrees from north.
    float LookingHeading() const {
        const Vector3 to = target->position() - camera->transform()->position();
        return std::atan2(to.x, to.z) * Quaternion::kRadToDeg;
    }
};

TEST_F(FollowVehicleTest, SteeringLeadsTheChaseIntoTheTurn) {
    VehicleController* driving = Drive("bus.json");
    for (float steer : {1.0f, -0.5f}) {
        driving->SetInputs({.steer = steer});
        Frames(240);
        EXPECT_NEAR(camera->heading(), camera->steerLookDegrees * steer, 0.5f) << "the target faces north";
    }
}

// The coach (12.4 m) is held tighter behind in a turn than a 9 m vehicle would be.
TEST_F(FollowVehicleTest, ALongVehicleIsHeldTighterInATurn) {
    Drive("coach.json");
    float most = 0;
    for (int frame = 0; frame < 240; ++frame) {
        target->SetRotation(Quaternion::AngleAxis(1.5f * frame, Vector3::up()));  // 90 degrees a second
        Frames(1);
        most = std::max(most, std::fabs(std::remainder(1.5f * frame - camera->heading(), 360.0f)));
    }
    EXPECT_LT(most, camera->maxHeadingLag * FollowCamera::kReferenceLength / 12.4f + 0.5f);
    EXPECT_GT(most, 2) << "it still lags";
}

TEST_F(FollowVehicleTest, ReversingSwingsTheViewRoundBehindTheWayItGoes) {
    Drive("bus.json");
    for (int frame = 0; frame < 180; ++frame) {
        target->SetPosition(target->position() - target->forward() * (3.0f / 60));  // backwards at 3 m/s
        Frames(1);
    }
    EXPECT_LT(Behind(), -0.99f) << "the view looks along the way the bus backs";
    for (int frame = 0; frame < 180; ++frame) {
        target->SetPosition(target->position() + target->forward() * (3.0f / 60));
        Frames(1);
    }
    EXPECT_GT(Behind(), 0.99f) << "and back behind once it drives on";
}

TEST_F(FollowVehicleTest, TheHighViewKeepsNorthUpAndTakesANearGoalIn) {
    Drive("bus.json");
    target->SetRotation(Quaternion::AngleAxis(120, Vector3::up()));
    Transform* goal = Make("Goal")->transform();
    goal->SetPosition(target->position() + Vector3{24, 0, 0});
    camera->goal = goal;
    camera->SwitchView();
    Frames(300);
    EXPECT_NEAR(camera->heading(), 0, 0.5f);
    // It looks down on the middle between the bus and the goal.
    const Vector3 middle = (target->position() + goal->position()) * 0.5f;
    const Vector3 at = camera->transform()->position();
    EXPECT_NEAR(at.x, middle.x, 0.5f);
    EXPECT_LT(at.z, middle.z) << "from the south";
    goal->SetPosition(target->position() + Vector3{200, 0, 0});  // out of reach: the bus alone
    Frames(300);
    EXPECT_NEAR(camera->transform()->position().x, target->position().x, 0.5f);
}

TEST_F(FollowCameraTest, TheChasePullsInRatherThanStandInAHouseAndEasesBackOut) {
    camera->target = target;
    camera->obstacleMask = engine::Physics::kAllLayers;
    Frames(1);
    const float full = Vector3::Distance(camera->transform()->position(), target->position());
    // A house right where the camera stands behind the bus.
    engine::GameObject* house = Make("House");
    house->transform()->SetPosition(camera->transform()->position());
    house->AddComponent<engine::BoxCollider>()->SetSize({9, 30, 9});
    Frames(2);
    const Vector3 at = camera->transform()->position();
    EXPECT_LT(Vector3::Distance(at, target->position()), full - 5);
    EXPECT_GT(Vector3::Distance(at, target->position()), camera->closestDistance - 0.1f);
    EXPECT_TRUE(engine::Physics::OverlapSphere(at, 0.1f).empty()) << "not inside the house";
    EXPECT_GT(Behind(), 0.99f) << "still behind the bus";
    engine::GameObject::Destroy(house);
    Frames(240);
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), target->position()), full, 0.2f);
}

}  // namespace
}  // namespace platform
