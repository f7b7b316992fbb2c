/*
 * Puts the small moving things of a level and the garage through their paces and checks what they
 * do to the scene: a walking figure, props that fall and return, the boundary zone, spinning
 * coins, key-driven buttons and turning cameras. Tests with the bus place it with Park() or give
 * its body a velocity, let Steps() run the physics, and read the effects afterwards. The key and
 * drag tests change InputState first and then run Frames(), as the change is taken up on the next
 * frame. Fixed steps last 0.02 s, which the step counts rely on.
 */
#include "core/graphics/animator.h"
#include "core/graphics/camera.h"
#include "core/input/action_input.h"
#include "core/input/input_state.h"
#include "core/math/quaternion.h"
#include "frontend/camera_rotate.h"
#include "frontend/showcase_camera.h"
#include "gameplay/cam_rotate.h"
#include "gameplay/coins_rotator.h"
#include "gameplay/drive_key_buttons.h"
#include "gameplay/item_script.h"
#include "gameplay/police_hit_detect.h"
#include "gameplay/police_man_walker.h"
#include "gameplay/prop_script.h"
#include "gameplay/slow_mo_camera.h"
#include "platform/camera/camera_shake.h"
#include "platform/vehicle/gear_button.h"
#include "platform/device/haptics.h"
#include "platform/vehicle/hold_button.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"
#include "tests/gameplay/gameplay_scene.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;
using testing::Calls;
using testing::GameplayScene;

float DegreesBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

// A figure walking east along x at 1 m/s from x = 0: a zone 6 m across around it and a
// solid body on a child, all moving with a kinematic body so the figure hears both.
class PedestrianTest : public GameplayScene {
protected:
    void SetUp() override {
        GameplayScene::SetUp();
        GameObject* route = Make("Route");
        path = route->AddComponent<platform::WaypointPath>();
        // The one point lies 40 m ahead, 40 s of walking, so no test reaches the end of the path.
        path->SetPoints({{40, 0, 0}});
        figure = Make("PoliceMan");
        figure->transform()->SetPosition({0, 0, 0});
        figure->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* zone = figure->AddComponent<engine::BoxCollider>();
        zone->SetSize({6, 4, 6});
        zone->SetIsTrigger(true);
        animator = figure->AddComponent<engine::Animator>();
        follower = figure->AddComponent<platform::PathFollower>();
        follower->speed = 1;
        walker = figure->AddComponent<PoliceManWalker>();
        // The solid body sits on a child with its own hit detector, while the zone and the
        // kinematic body are on the figure; this lets nearness and a real hit be told apart.
        GameObject* model = Make("Body", figure->transform());
        model->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 2, 0.6f});
        model->AddComponent<PoliceHitDetect>();
        follower->AssignPath(path);
        follower->StartFollowing();
        // The figure may have moved by now, so the tests place the bus relative to x() and not to
        // 0.
        Steps(1);
    }

    float x() const { return figure->transform()->position().x; }

    platform::WaypointPath* path = nullptr;
    GameObject* figure = nullptr;
    engine::Animator* animator = nullptr;
    platform::PathFollower* follower = nullptr;
    PoliceManWalker* walker = nullptr;
};

TEST_F(PedestrianTest, WaitsWhileTheBusIsNearAndWalksOnWhenItLeaves) {
    // The zone reaches z = 3 and the solid body z = 0.3, so a bus centred at z = 5 touches the
    // first without the second.
    Park({x(), 0, 5});  // inside the zone, clear of the body
    Steps(2);
    EXPECT_TRUE(animator->GetBool("idle"));
    EXPECT_TRUE(follower->isPaused());
    const float waitedAt = x();
    Steps(50);
    // Compared exactly: a paused figure must not creep at all.
    EXPECT_EQ(x(), waitedAt);

    Park({0, 0, -20});
    // One second at 1 m/s is about 1 m; asking for half leaves room for a late start.
    Steps(50);
    EXPECT_FALSE(animator->GetBool("idle"));
    EXPECT_GT(x(), waitedAt + 0.5f);
    EXPECT_FALSE(walker->dead());
}

TEST_F(PedestrianTest, FallsWhenHitAndStaysStillWhenTheBusBacksAway) {
    Park({x(), 0, -6});
    body->SetVelocity({0, 0, 8});
    // At 8 m/s the bus covers 0.16 m a step, so 60 steps give it 9.6 m to meet a body 6 m away.
    // The loop ends at the hit, so hitAt is the place of the fall.
    for (int i = 0; i < 60 && !walker->dead(); ++i) Steps(1);
    ASSERT_TRUE(walker->dead());
    EXPECT_TRUE(animator->GetBool("isDead"));  // the fall
    const float hitAt = x();

    body->SetVelocity({});
    Park({0, 0, -20});  // out of the zone
    Steps(100);
    EXPECT_TRUE(follower->isPaused());
    EXPECT_EQ(x(), hitAt);
}

TEST_F(PedestrianTest, SomethingElseInTheZoneOrAgainstTheBodyIsIgnored) {
    // The rules know the bus by its tag, so the same body without it counts as a stranger.
    bus->tag = "Untagged";
    Park({x(), 0, 5});
    Steps(2);
    EXPECT_FALSE(follower->isPaused());
    // The parameter must be absent, which asks for more than false: the walker has not touched it.
    EXPECT_FALSE(animator->HasParameter("idle"));
}

// A cone whose collider is a trigger, and the camera rig that shakes.
class PropTest : public GameplayScene {
protected:
    void SetUp() override {
        GameplayScene::SetUp();
        shake = Make("Camera")->AddComponent<platform::CameraShake>();
        cone = Make("Cone");
        // The turn of 30 degrees lets the test see that the rotation is put back and not just
        // reset to none.
        cone->transform()->SetPositionAndRotation(kHome, Quaternion::Euler(0, 30, 0));
        auto* collider = cone->AddComponent<engine::BoxCollider>();
        collider->SetSize({1, 1, 1});
        collider->SetIsTrigger(true);
        prop = cone->AddComponent<PropScript>();
        Steps(1);
    }

    // Places the bus over the cone rather than driving it there: the cone at z = 2 is within reach
    // of the bus parked at 0, and one step reports the overlap.
    void DriveThrough() {
        Park({0, 0, 0});
        Steps(1);
    }
    engine::BoxCollider* collider() const { return cone->GetComponent<engine::BoxCollider>(); }
    size_t Pulses() const { return platform::Haptics::Recorded().size(); }

    static constexpr Vector3 kHome{0, 0, 2};
    platform::CameraShake* shake = nullptr;
    GameObject* cone = nullptr;
    PropScript* prop = nullptr;
};

TEST_F(PropTest, KnockedOverOnceThenPutBackAfterFifteenSecondsAndKnockedOverAgain) {
    // The knock turns the trigger into a solid collider with a body of its own, so physics can
    // push the cone away.
    DriveThrough();
    ASSERT_NE(cone->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(collider()->isTrigger());
    EXPECT_NEAR(shake->stress(), 0.7f, 0.02f);
    EXPECT_EQ(Played("hitClip"), 1u);
    ASSERT_EQ(Pulses(), 1u);
    EXPECT_EQ(platform::Haptics::Recorded()[0].kind, platform::HapticKind::Heavy);
    Steps(30);
    EXPECT_GT(Vector3::Distance(cone->transform()->position(), kHome), 0.05f);  // pushed away

    // A second contact within the 15 seconds does nothing.
    Park({0, 0, -20});
    // The bus has to leave and return, or there would be no new contact to ignore.
    Steps(5);
    Park(cone->transform()->position());
    Steps(5);
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_EQ(Played("hitClip"), 1u);
    EXPECT_EQ(cone->GetComponents<engine::Rigidbody>().size(), 1u);

    // Moved off before the cone returns, or the bus could knock it again at once.
    Park({0, 0, -20});
    // The 30, 5 and 5 steps since the knock make the 40 taken off here; 735 x 0.02 s is 14.7 s,
    // and 20 more steps pass the 15 s mark.
    Steps(735 - 40);  // 14.7 s after the knock
    EXPECT_TRUE(prop->knockedOver());
    Steps(20);  // 15.1 s
    // Coming back undoes the knock: the body is gone, the collider is a trigger again, and the
    // place and turn are those of the start. That is what makes the next knock possible.
    EXPECT_EQ(cone->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(collider()->isTrigger());
    EXPECT_EQ(cone->transform()->position(), kHome);
    EXPECT_LT(DegreesBetween(cone->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);

    DriveThrough();
    EXPECT_NE(cone->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(Pulses(), 2u);
}

TEST_F(PropTest, ASolidPropHitByTheBusFallsWithoutTheSound) {
    collider()->SetIsTrigger(false);
    Park({0, 0, -2});
    // Driven here rather than placed, for a real collision: 0.12 m a step, at most 7.2 m in 60
    // steps.
    body->SetVelocity({0, 0, 6});
    for (int i = 0; i < 60 && !prop->knockedOver(); ++i) Steps(1);
    ASSERT_TRUE(prop->knockedOver());
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_EQ(Played("hitClip"), 0u);
}

TEST_F(GameplayScene, LeavingTheBoundaryZoneFailsTheLevel) {
    // The zone reaches 10 m each way, so z = 30 is well outside.
    GameObject* area = Zone("Boundary", {0, 0, 0}, {20, 4, 20});
    area->tag = "Untagged";
    area->AddComponent<ItemScript>();
    Park({0, 0, 0});
    Steps(5);
    EXPECT_TRUE(mission->calls.empty());
    Park({0, 0, 30});
    Steps(2);
    EXPECT_EQ(mission->calls, (Calls{"MissionFail(0)"}));
    // The failure overlay learns which rule it was, and where the bus left.
    ASSERT_EQ(mission->explained.size(), 1u);
    EXPECT_EQ(mission->explained[0].first, FailCause::Boundary);
    EXPECT_NEAR(mission->explained[0].second.z, 30, 0.5f);
}

TEST_F(GameplayScene, CoinsSpinAboutTheirOwnVerticalAxisAtAHundredDegreesASecond) {
    GameObject* holder = Make("Coins");
    GameObject* upright = Make("Coin", holder->transform());
    // Lying on its side, this coin tells its own axis from the world's vertical, about which it
    // would tumble.
    GameObject* tilted = Make("TiltedCoin", holder->transform());
    tilted->transform()->SetLocalPosition({3, 0, 0});
    tilted->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // A child of a coin must not be turned itself, so its local 10 degrees have to stay.
    GameObject* grandchild = Make("NotACoin", upright->transform());
    grandchild->transform()->SetLocalRotation(Quaternion::Euler(0, 10, 0));
    holder->AddComponent<CoinsRotator>();
    Frames(1, 0);  // before the first frame: the children are collected
    // 60 frames of 1/60 s are one second, so 100 degrees. For the tilted coin the spin is
    // multiplied on the right of the tilt, which makes it a turn about the coin's own axis.
    Frames(60, 1.0 / 60.0);
    EXPECT_LT(DegreesBetween(upright->transform()->localRotation(), Quaternion::Euler(0, 100, 0)), 0.1f);
    EXPECT_LT(DegreesBetween(tilted->transform()->localRotation(),
                             Quaternion::Euler(0, 0, 90) * Quaternion::AngleAxis(100, Vector3::up())),
              0.1f);
    EXPECT_EQ(tilted->transform()->localPosition(), (Vector3{3, 0, 0}));
    EXPECT_LT(DegreesBetween(grandchild->transform()->localRotation(), Quaternion::Euler(0, 10, 0)), 0.01f);
}

// Wires the key reader to five buttons without a level or a bus, so what a key does is seen on the
// buttons alone.
class DriveKeys : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keys = Make("Keys")->AddComponent<DriveKeyButtons>();
        keys->raceButton = Make("Race")->AddComponent<platform::HoldButton>();
        keys->brakeButton = Make("Brake")->AddComponent<platform::HoldButton>();
        keys->leftButton = Make("Left")->AddComponent<platform::HoldButton>();
        keys->rightButton = Make("Right")->AddComponent<platform::HoldButton>();
        keys->gearButton = Make("Gear")->AddComponent<platform::GearButton>();
    }
    void Tap(void (engine::InputState::*action)(KeyCode), KeyCode key) {
        (engine::InputState::Current().*action)(key);
        Frames(1);
    }
    void Press(KeyCode key) { Tap(&engine::InputState::PressKey, key); }
    void Release(KeyCode key) { Tap(&engine::InputState::ReleaseKey, key); }

    // In the order race, brake, left, right, the same that KeyCase::button counts in.
    std::vector<bool> Pressing() const {
        return {keys->raceButton->pressing, keys->brakeButton->pressing, keys->leftButton->pressing,
                keys->rightButton->pressing};
    }

    DriveKeyButtons* keys = nullptr;
};

struct KeyCase {
    KeyCode key;
    int button;  // race, brake, left, right
};

TEST_F(DriveKeys, EachKeyHoldsItsButtonUntilReleased) {
    const KeyCase cases[] = {
        {KeyCode::W, 0}, {KeyCode::UpArrow, 0},   {KeyCode::S, 1}, {KeyCode::DownArrow, 1},
        {KeyCode::A, 2}, {KeyCode::LeftArrow, 2}, {KeyCode::D, 3}, {KeyCode::RightArrow, 3},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        std::vector<bool> expected(4, false);
        Press(c.key);
        expected[static_cast<size_t>(c.button)] = true;
        EXPECT_EQ(Pressing(), expected);
        Frames(5);  // held: stays pressed
        EXPECT_EQ(Pressing(), expected);
        Release(c.key);
        EXPECT_EQ(Pressing(), std::vector<bool>(4, false));
    }
    EXPECT_FALSE(keys->gearButton->changeRequested());
}

TEST_F(DriveKeys, ReleasingEitherKeyOfAPairReleasesTheButton) {
    Press(KeyCode::W);
    Press(KeyCode::UpArrow);
    Release(KeyCode::UpArrow);
    EXPECT_FALSE(keys->raceButton->pressing);  // although W is still held
    Release(KeyCode::W);
    Press(KeyCode::RightArrow);
    Press(KeyCode::A);
    EXPECT_EQ(Pressing(), (std::vector<bool>{false, false, true, true}));  // steering both ways
}

TEST_F(DriveKeys, SpaceAsksForAGearChangeOncePerPress) {
    Press(KeyCode::Space);
    // The key stays down for more frames, yet one press leaves one request, and TakeRequest() uses
    // it up.
    Frames(3);
    EXPECT_TRUE(keys->gearButton->TakeRequest());
    EXPECT_FALSE(keys->gearButton->TakeRequest());
    // Without letting go first, the second press would not be a new one.
    Release(KeyCode::Space);
    Press(KeyCode::Space);
    EXPECT_TRUE(keys->gearButton->TakeRequest());
}

// Rebound keys drive the buttons and the old ones no longer do.
TEST_F(DriveKeys, ReboundKeysHoldTheirButtonsAndTheOldKeysDoNothing) {
    engine::InputBindings bindings = engine::InputBindings::Defaults();
    ASSERT_EQ(bindings.SetKey(engine::InputAction::Accelerate, 0, KeyCode::I), std::nullopt);
    ASSERT_EQ(bindings.SetKey(engine::InputAction::Accelerate, 1, KeyCode::None), std::nullopt);
    ASSERT_EQ(bindings.SetKey(engine::InputAction::ChangeGear, 0, KeyCode::G), std::nullopt);
    engine::ActionInput::Current().SetBindings(bindings);
    Press(KeyCode::W);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Space);
    EXPECT_EQ(Pressing(), std::vector<bool>(4, false));
    EXPECT_FALSE(keys->gearButton->TakeRequest());
    Press(KeyCode::I);
    Press(KeyCode::G);
    EXPECT_EQ(Pressing(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(keys->gearButton->TakeRequest());
    Release(KeyCode::I);
    EXPECT_FALSE(keys->raceButton->pressing);
}

// A toggled pedal: one press turns it on, kept after the key is let go, the next turns it
// off; turning the brake on puts the pedal out. The on-screen button toggles the same way.
TEST_F(DriveKeys, AToggledPedalStaysOnUntilPressedAgainAndItsOppositePutsItOut) {
    engine::InputBindings bindings = engine::InputBindings::Defaults();
    bindings.SetToggle(engine::InputAction::Accelerate, true);
    bindings.SetToggle(engine::InputAction::Brake, true);
    engine::ActionInput::Current().SetBindings(bindings);
    Press(KeyCode::W);
    Release(KeyCode::W);
    Frames(30);
    EXPECT_EQ(Pressing(), (std::vector<bool>{true, false, false, false}));
    Press(KeyCode::DownArrow);
    Release(KeyCode::DownArrow);
    EXPECT_EQ(Pressing(), (std::vector<bool>{false, true, false, false})) << "the brake put the pedal out";
    // The brake went on by the down arrow and goes off by S: both keys of an action share one
    // toggle.
    Press(KeyCode::S);
    EXPECT_EQ(Pressing(), std::vector<bool>(4, false));
    Release(KeyCode::S);
    Press(KeyCode::A);
    EXPECT_TRUE(keys->leftButton->pressing) << "steering is still held, not toggled";
    Release(KeyCode::A);
    EXPECT_FALSE(keys->leftButton->pressing);

    platform::HoldButton& race = *keys->raceButton;
    ASSERT_TRUE(race.toggles);
    race.PointerDown({});
    race.PointerUp({}, true);
    // A frame passes with no key down, to show that the key reader leaves the pedal on.
    Frames(1);
    EXPECT_TRUE(race.pressing) << "a tap of the on-screen pedal keeps it on";
    race.PointerDown({});
    race.PointerUp({}, true);
    EXPECT_FALSE(race.pressing);
}

// A camera rig that follows a turntable's turn.
class CamRotateTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        turntable = Make("Turntable");
        rig = Make("CameraRig");
        rotate = Make("Showcase")->AddComponent<CamRotate>();
        rotate->camObj = rig->transform();
        rotate->target = turntable->transform();
        rotate->speed = 30;
    }
    // An unsigned angle from the start: 5 degrees left and 5 right both read 5.
    float Yaw() const { return DegreesBetween(turntable->transform()->rotation(), Quaternion::identity()); }

    GameObject* turntable = nullptr;
    GameObject* rig = nullptr;
    CamRotate* rotate = nullptr;
};

TEST_F(CamRotateTest, SpinsIdleAndTheRigCatchesUp) {
    Frames(60);
    EXPECT_NEAR(Yaw(), 30, 0.1f);
    // The rig trails the turn by about speed / follow rate.
    EXPECT_NEAR(DegreesBetween(rig->transform()->rotation(), turntable->transform()->rotation()), 3, 0.5f);
    // With the turntable stopped the rig has no moving goal. A lag of 3 at 30 degrees a second
    // means a follow rate of about 10 a second, so one second closes the gap.
    rotate->speed = 0;
    Frames(60);
    EXPECT_LT(DegreesBetween(rig->transform()->rotation(), turntable->transform()->rotation()), 0.01f);
}

TEST_F(CamRotateTest, DraggingTurnsByAFifthOfADegreePerPixelAndStopsTheIdleSpin) {
    auto& input = engine::InputState::Current();
    input.SetPointer({100, 50});
    input.PressMouseButton(0);
    Frames(1);
    EXPECT_NEAR(Yaw(), 0, 0.01f);  // the press only remembers where
    input.SetPointer({150, 50});
    Frames(1);
    // 50 pixels to the right at 0.2 degrees each make 10.
    EXPECT_NEAR(Yaw(), 10, 0.05f);
    Frames(30);  // held still: no spin
    EXPECT_NEAR(Yaw(), 10, 0.05f);
    // 25 pixels back take off 5 degrees; the 30 pixels of height change nothing.
    input.SetPointer({125, 80});
    Frames(1);
    EXPECT_NEAR(Yaw(), 5, 0.05f);
    const Vector3 up = turntable->transform()->up();
    EXPECT_NEAR(up.y, 1, 1e-4f);  // about the vertical only
}

TEST_F(CamRotateTest, AFingerDragsLikeTheMouse) {
    auto& input = engine::InputState::Current();
    input.BeginTouch(7, {200, 40});
    Frames(1);
    input.MoveTouch(7, {175, 40});
    Frames(1);
    EXPECT_NEAR(Yaw(), 5, 0.05f);  // leftwards: the other way round
    input.EndTouch(7);
    Frames(1);
    Frames(59);  // let go: the idle spin takes over
    // Measured from -5, where the finger left it. 60 frames at half a degree would give 30, and 25
    // leaves some for the change-over.
    EXPECT_GT(DegreesBetween(turntable->transform()->rotation(), Quaternion::AngleAxis(-5, Vector3::up())), 25);
}

// Names a fixed target as the showcase, so the circling camera can be tested without the real
// orbit camera.
class FixedShowcase : public ShowcaseCamera {
public:
    engine::Transform* ShowcaseTarget() const override { return target; }
    engine::Transform* target = nullptr;
};

struct CircleCase {
    const char* name;
    bool inGameplay;
};

class CirclingCamera : public GameplayScene, public ::testing::WithParamInterface<CircleCase> {};

// The camera starts 10 m south of its target and circles it at 90 degrees a second.
TEST_P(CirclingCamera, CirclesItsTargetAroundTheVerticalLookingAtIt) {
    GameObject* garageCar = Make("GarageCar");
    // Far from the bus, so circling the wrong one of the two would show in the offsets.
    garageCar->transform()->SetPosition({-50, 0, 0});
    GameObject* target = GetParam().inGameplay ? bus : garageCar;
    Park({5, 0, 5});
    GameObject* camera = Make("FollowCamera");
    // Present in both cases: in a level the camera has to pick the bus although a showcase is
    // there.
    camera->AddComponent<FixedShowcase>()->target = garageCar->transform();
    camera->transform()->SetPosition(target->transform()->position() + Vector3{0, 3, -10});
    camera->SetActive(false);  // switched on when the level is won
    auto* circling = camera->AddComponent<SlowMoCamera>();
    circling->inGameplay = GetParam().inGameplay;
    circling->speed = 90;
    Steps(5);
    camera->SetActive(true);
    // 50 x 0.02 s at 90 degrees a second is a quarter turn, from (0, 3, -10) to (-10, 3, 0).
    Frames(50, 0.02);  // one second

    EXPECT_EQ(circling->target.get(), target->transform());
    const Vector3 offset = camera->transform()->position() - target->transform()->position();
    EXPECT_NEAR(offset.y, 3, 1e-3f);
    EXPECT_NEAR(offset.x, -10, 0.05f);  // a quarter turn, clockwise seen from above
    EXPECT_NEAR(offset.z, 0, 0.05f);
    const Vector3 look = camera->transform()->forward();
    // A dot product above 0.9999 keeps the view within about 0.8 degrees of the target.
    EXPECT_GT(Vector3::Dot(look, (offset * -1.0f).normalized()), 0.9999f);
}

// The garage's drag-to-orbit camera is the showcase the circling camera on its object looks for.
TEST_F(GameplayScene, TheGarageCircleCameraTakesTheOrbitCamerasTarget) {
    GameObject* garageCar = Make("GarageCar");
    garageCar->transform()->SetPosition({-50, 0, 0});
    GameObject* camera = Make("MenuCamera");
    camera->transform()->SetPosition({-50, 3, -10});
    camera->AddComponent<CameraRotate>()->targetObject = garageCar->transform();
    auto* circling = camera->AddComponent<SlowMoCamera>();
    circling->inGameplay = false;
    circling->speed = 90;
    Frames(2);
    EXPECT_EQ(circling->target.get(), garageCar->transform());
}

INSTANTIATE_TEST_SUITE_P(WorldProps, CirclingCamera,
                         ::testing::Values(CircleCase{"InALevelTheVehicle", true},
                                           CircleCase{"InTheGarageTheShowcaseTarget", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
