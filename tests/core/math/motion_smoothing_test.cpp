/*
 * Checks that a moving body is shown at a pose blended between its last two physics steps, while
 * its real transform stays untouched. Physics runs in fixed steps and frames do not, so the time
 * left over after the last step decides how far along the blend is. Throw sets up the moving ball,
 * and DisplayPose is then compared with LastStep or with the transform. Smoothing needs the
 * MotionSmoothing system in the engine; without it the real pose is shown.
 */
#include "core/math/motion_smoothing.h"
#include "core/physics/rigidbody.h"
#include "core/physics/sphere_collider.h"
#include "core/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class MotionSmoothingTest : public testing::EngineTest {
protected:
    // A ball thrown along +x with no gravity, carrying a marker 1 m above it.
    Rigidbody* Throw() {
        GameObject* ball = Make("ball");
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        Rigidbody* body = ball->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        // Without gravity or angular drag the ball simply keeps flying, so the expected positions
        // follow from its steps alone.
        body->SetAngularDrag(0);
        Frames(1);
        body->SetVelocity({6, 0, 0});
        marker_ = Make("marker", ball->transform())->transform();
        marker_->SetLocalPosition({0, 1, 0});
        return body;
    }
    // Set by Throw and belongs to the ball's object tree, so it is valid only while that engine
    // lives.
    Transform* marker_ = nullptr;
};

TEST_F(MotionSmoothingTest, BodyIsShownBetweenItsLastTwoStepsByTheTimePastTheLastOne) {
    engine().AddSystem<MotionSmoothing>();
    Rigidbody* body = Throw();
    Transform* ball = body->transform();
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        Vector3 fromPosition, toPosition;
        Quaternion fromRotation, toRotation;
        const bool stepped = body->LastStep(fromPosition, fromRotation, toPosition, toRotation);
        const MotionSmoothing::Pose shown = MotionSmoothing::DisplayPose(*ball);
        ASSERT_TRUE(stepped) << "frame " << frame;  // at 60 Hz every frame has a step behind it that moved the ball
        // The accumulator holds the time not yet simulated. With steps of 0.02 s and 0.005 s left
        // over the share is 0.25, and a ball that moved 0.12 m in its last step is shown 0.03 m
        // past the step's start.
        const double share = engine().time().fixedAccumulator / engine().time().fixedDeltaTime;
        EXPECT_NEAR(shown.position.x, fromPosition.x + (toPosition.x - fromPosition.x) * share, 1e-4) << "frame " << frame;
        // The shown ball never runs ahead of the real one and never falls behind the step's start,
        // apart from rounding.
        EXPECT_LE(shown.position.x, ball->position().x + 1e-5);
        EXPECT_GE(shown.position.x, fromPosition.x - 1e-5);
        EXPECT_LT(fromPosition.x, toPosition.x);
        // What rides on the ball is shown with it.
        const MotionSmoothing::Pose riding = MotionSmoothing::DisplayPose(*marker_);
        EXPECT_NEAR(riding.position.x, shown.position.x, 1e-4);
        EXPECT_NEAR(riding.position.y, shown.position.y + 1, 1e-4);
    }
}

TEST_F(MotionSmoothingTest, RealPoseIsShownAfterATeleportWhileAtRestAndWithoutTheSystem) {
    Rigidbody* body = Throw();
    Transform* ball = body->transform();
    Frames(3);
    EXPECT_EQ(MotionSmoothing::DisplayPose(*ball).position, ball->position());  // no system: never smoothed

    engine().AddSystem<MotionSmoothing>();
    Frames(1);
    // Shows that smoothing is at work here; without this the equal poses below would prove
    // nothing.
    EXPECT_NE(MotionSmoothing::DisplayPose(*ball).position, ball->position());
    // The transform no longer matches the end of the last step. Blending from the old place would
    // draw the ball sliding across the gap.
    ball->SetPosition({40, 0, 0});  // game code moved it since the step
    EXPECT_EQ(MotionSmoothing::DisplayPose(*ball).position, ball->position());

    body->SetIsKinematic(true);  // stops dead: later steps leave it where it is
    Frames(3);
    EXPECT_EQ(MotionSmoothing::DisplayPose(*ball).position, ball->position());
}

TEST_F(MotionSmoothingTest, ShowingSmoothedPosesLeavesTheSimulationAsItWas) {
    auto run = [&](bool smoothed) {
        // A new engine for each run, so both start from the same state and nothing carries over
        // from the first.
        engine_ = std::make_unique<Engine>();
        if (smoothed) engine().AddSystem<MotionSmoothing>();
        Rigidbody* body = Throw();
        body->SetUseGravity(true);
        GameObject* ground = Make("ground");
        ground->transform()->SetPosition({0, -3, 0});
        ground->AddComponent<SphereCollider>()->SetRadius(2);
        for (int frame = 0; frame < 90; ++frame) {
            // Every third frame, starting with frame 0, is the longer one, so the time left over
            // after the steps keeps changing.
            engine_->Frame(frame % 3 ? 1.0 / 60.0 : 1.0 / 45.0);  // uneven frames, as a window has
            // The pose is thrown away: what matters is that asking for it changes nothing.
            MotionSmoothing::DisplayPose(*body->transform());
        }
        return body->transform()->position();
    };
    const Vector3 plain = run(false);
    EXPECT_EQ(run(true), plain);
}

}  // namespace
}  // namespace engine
