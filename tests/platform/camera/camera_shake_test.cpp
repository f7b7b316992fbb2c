/*
 * Steps engine frames over a shaking camera and compares its local pose with a known rest pose.
 * Stress added through AddStress drives the shake and drains as frames pass. The tests pin the
 * bounds of stress, its square law, and that the shake leaves no trace once stress runs out or the
 * component is switched off, even if other code moved the camera meanwhile.
 */
#include "platform/camera/camera_shake.h"

#include "core/scene/behaviour.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

using engine::Quaternion;
using engine::Vector3;

const Vector3 kRestPosition{1, 2, 3};
const Quaternion kRestRotation = Quaternion::Euler(10, 20, 0);

class CameraShakeTest : public engine::testing::EngineTest {
protected:
    // The rig stands away from the origin, so local and world positions differ and a shake mixing
    // up the two would miss the rest pose.
    CameraShake* MakeCamera() {
        engine::GameObject* rig = Make("rig");
        rig->transform()->SetPosition({5, 0, 5});
        engine::GameObject* camera = Make("camera", rig->transform());
        camera->transform()->SetLocalPosition(kRestPosition);
        camera->transform()->SetLocalRotation(kRestRotation);
        return camera->AddComponent<CameraShake>();
    }
};

TEST_F(CameraShakeTest, StressDecaysToZeroAndThePoseIsRestoredExactly) {
    CameraShake* shake = MakeCamera();
    shake->decayPerSecond = 1;
    shake->AddStress(0.8f);
    engine::Transform* t = shake->transform();
    float previous = shake->stress();
    bool moved = false;
    int frames = 0;
    for (; frames < 120 && shake->stress() > 0; ++frames) {
        Frames(1);
        ASSERT_LT(shake->stress(), previous);
        previous = shake->stress();
        // Offset scales with stress squared, and the root of 3 allows for all three axes peaking
        // at once: 0.64 * 1.73, about 1.11 times maxOffset.
        float limit = shake->maxOffset * 0.8f * 0.8f * std::sqrt(3.0f);
        ASSERT_LE(Vector3::Distance(t->localPosition(), kRestPosition), limit);
        moved = moved || t->localPosition() != kRestPosition;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(frames, 48, 1) << "0.8 of stress at 1 per second";
    EXPECT_EQ(t->localPosition(), kRestPosition);
    EXPECT_EQ(t->localRotation(), kRestRotation);
    Frames(10);
    EXPECT_EQ(t->localPosition(), kRestPosition);
}

TEST_F(CameraShakeTest, StressStaysWithinZeroAndOne) {
    CameraShake* shake = MakeCamera();
    struct Case {
        float amount;
        float expected;
    };
    // The amounts add up with no frame between, so nothing decays: 0.4, 5.4 held to 1, 0.75, -2.25
    // held to 0. NaN must then leave 0.
    for (const Case& c : {Case{0.4f, 0.4f}, Case{5, 1}, Case{-0.25f, 0.75f}, Case{-3, 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        shake->AddStress(c.amount);
        EXPECT_FLOAT_EQ(shake->stress(), c.expected) << c.amount;
    }
}

TEST_F(CameraShakeTest, ShakeGrowsWithTheSquareOfStress) {
    CameraShake* full = MakeCamera();
    CameraShake* half = MakeCamera();
    for (CameraShake* shake : {full, half}) shake->decayPerSecond = 0;
    full->AddStress(1);
    half->AddStress(0.5f);
    float largestTurn = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largestTurn = std::max(largestTurn, Quaternion::Angle(full->transform()->localRotation(), kRestRotation));
        Vector3 fullOffset = full->transform()->localPosition() - kRestPosition;
        Vector3 halfOffset = half->transform()->localPosition() - kRestPosition;
        // Half the stress gives 0.5 * 0.5 = 0.25 of the offset; comparing vectors also needs both
        // cameras to shake the same way on the same frame.
        ASSERT_LT(Vector3::Distance(halfOffset, fullOffset * 0.25f), 1e-5f) << "frame " << i;
    }
    EXPECT_GT(largestTurn, 0.5f);
    EXPECT_LE(largestTurn, full->maxAngle * std::sqrt(3.0f));
}

// Sets the camera's pose each frame, as a follow camera does.
class Follow : public engine::Behaviour {
public:
    void Update() override {
        z += 0.1f;
        transform()->SetLocalPosition({0, 2, z});
    }
    float z = 0;
};

TEST_F(CameraShakeTest, PoseSetByOtherCodeWhileShakingIsWhatRemains) {
    CameraShake* shake = MakeCamera();
    auto* follow = shake->gameObject()->AddComponent<Follow>();
    shake->AddStress(0.5f);
    Frames(10);
    // Follow moves the base every frame, so the shake must sit on the latest pose, not on one
    // saved when it began.
    EXPECT_NE(shake->transform()->localPosition(), (Vector3{0, 2, follow->z}));
    Frames(60);
    EXPECT_EQ(shake->stress(), 0);
    EXPECT_EQ(shake->transform()->localPosition(), (Vector3{0, 2, follow->z}));
    EXPECT_EQ(shake->transform()->localRotation(), kRestRotation);
}

TEST_F(CameraShakeTest, DisablingMidShakeRestoresThePose) {
    CameraShake* shake = MakeCamera();
    shake->AddStress(1);
    Frames(5);
    ASSERT_NE(shake->transform()->localPosition(), kRestPosition);
    shake->SetEnabled(false);
    // No frame runs in between, so SetEnabled itself has to put the pose back.
    EXPECT_EQ(shake->transform()->localPosition(), kRestPosition);
    EXPECT_EQ(shake->transform()->localRotation(), kRestRotation);
}

}  // namespace
}  // namespace platform
