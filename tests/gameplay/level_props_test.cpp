/*
 * Checks the small scripts that bring a level's props to life, and the check of a level's layout.
 * Each test builds the few objects its script needs. Trigger callbacks and carrier methods are
 * called directly rather than provoked by collisions, so a failure points at the script and not at
 * the physics.
 */
#include "core/graphics/animator.h"
#include "core/physics/box_collider.h"
#include "core/graphics/camera.h"
#include "core/system/logger.h"
#include "core/physics/rigidbody.h"
#include "gameplay/animator_ik.h"
#include "gameplay/door_anim.h"
#include "gameplay/level_info.h"
#include "gameplay/level_links.h"
#include "gameplay/set_bus_parent.h"
#include "gameplay/single_player.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class LevelPropsTest : public engine::testing::EngineTest {};

TEST_F(LevelPropsTest, StandingFigurePlaysItsFixedAnimationEachTimeItIsShown) {
    GameObject* figure = Make("figure");
    // The figure stays inactive until its animator is assigned, so the script has the field set
    // when it first wakes.
    figure->SetActive(false);
    auto* animator = figure->AddComponent<engine::Animator>();
    figure->AddComponent<SinglePlayer>()->animator = animator;
    figure->SetActive(true);
    EXPECT_EQ(animator->GetInteger("AnimeNum"), SinglePlayer::kStandingAnimation);
    // Overwrites the number, so the last check holds only if showing the figure again sets it
    // anew.
    animator->SetInteger("AnimeNum", 0);
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_EQ(animator->GetInteger("AnimeNum"), SinglePlayer::kStandingAnimation);
}

TEST_F(LevelPropsTest, DoorOpensForThePlayerOnly) {
    GameObject* door = Make("gate");
    auto* animator = door->AddComponent<engine::Animator>();
    auto* rule = door->AddComponent<DoorAnim>();
    // Lets a frame pass so that the rule has started before its callbacks are called by hand.
    Frames(1);
    GameObject* bus = Make("bus");
    bus->tag = "Player";
    auto* busCollider = bus->AddComponent<engine::BoxCollider>();
    auto* cowCollider = Make("cow")->AddComponent<engine::BoxCollider>();
    // The cow has no player tag. It is tried against the closed door and again, on leaving,
    // against the open one, because such a body must neither open nor close it.
    rule->OnTriggerEnter(cowCollider);
    EXPECT_FALSE(animator->GetBool("open"));
    rule->OnTriggerEnter(busCollider);
    EXPECT_TRUE(animator->GetBool("open"));
    rule->OnTriggerExit(cowCollider);
    EXPECT_TRUE(animator->GetBool("open"));
    rule->OnTriggerExit(busCollider);
    EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(LevelPropsTest, HandsAreHeldOnTheirHandlesInTheIKPass) {
    GameObject* driver = Make("driver");
    // Kept inactive until the pass is switched on and both hands are set, so the script wakes with
    // its handles in place.
    driver->SetActive(false);
    auto* animator = driver->AddComponent<engine::Animator>();
    animator->ikPass = true;
    auto* ik = driver->AddComponent<AnimatorIK>();
    ik->leftHand = Make("left grip")->transform();
    ik->rightHand = Make("right grip")->transform();
    ik->leftHand->SetPosition({-0.3f, 1, 0.5f});
    ik->rightHand->SetPosition({0.3f, 1, 0.5f});
    // Turned by 90 degrees so that the rotation check below cannot be met by an identity default.
    ik->rightHand->SetEulerAngles({0, 0, 90});
    driver->SetActive(true);
    Frames(1);
    for (auto goal : {engine::AvatarIKGoal::LeftHand, engine::AvatarIKGoal::RightHand}) {
        EXPECT_EQ(animator->ikGoal(goal).positionWeight, 1);
        EXPECT_EQ(animator->ikGoal(goal).rotationWeight, 1);
    }
    EXPECT_EQ(animator->ikGoal(engine::AvatarIKGoal::LeftHand).position, (Vector3{-0.3f, 1, 0.5f}));
    EXPECT_EQ(animator->ikGoal(engine::AvatarIKGoal::RightHand).position, (Vector3{0.3f, 1, 0.5f}));
    EXPECT_EQ(animator->ikGoal(engine::AvatarIKGoal::RightHand).rotation, ik->rightHand->rotation());
    // The script has no handle for a foot, so that goal must keep its zero weight.
    EXPECT_EQ(animator->ikGoal(engine::AvatarIKGoal::LeftFoot).positionWeight, 0);
}

TEST_F(LevelPropsTest, CarrierTakesTheVehicleAlongAndGivesItBack) {
    GameObject* ferry = Make("ferry");
    auto* carrier = ferry->AddComponent<SetBUsParent>();
    GameObject* bus = Make("bus");
    bus->tag = "Player";
    bus->AddComponent<engine::BoxCollider>();
    auto* body = bus->AddComponent<engine::Rigidbody>();
    // Without gravity, the velocity read back is what the test and the carrier gave the body.
    body->SetUseGravity(false);
    auto* driving = bus->AddComponent<LevelVehicleController>();
    Frames(1);
    // Gives the bus a speed to lose; if it stood still, the check for zero after boarding would
    // prove nothing.
    body->SetVelocity({4, 0, 0});
    carrier->setParent();
    EXPECT_EQ(bus->transform()->parent(), ferry->transform());
    EXPECT_FALSE(driving->enabled());
    EXPECT_EQ(body->velocity(), Vector3::zero());
    // Release has to undo both steps, the parenting and the switched-off driving, or the bus would
    // stay attached or undrivable.
    carrier->RemoveParent();
    EXPECT_EQ(bus->transform()->parent(), nullptr);
    EXPECT_TRUE(driving->enabled());
}

TEST_F(LevelPropsTest, LayoutCheckNamesEachProblem) {
    struct Case {
        const char* name;
        bool camera, truck, parkingShown;
        std::vector<std::string> lines;
    };
    // Whole lists are compared, so an extra message, a missing one or a change in the order
    // camera, truck, parking point fails the case.
    const Case cases[] = {
        {"clean layout", false, false, false, {}},
        {"every problem", true, true, true,
         {"Level 7: has a camera component", "Level 7: has a truck", "Level 7:'s parking point is not disabled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Make("Level 7");
        auto* info = root->AddComponent<LevelInfo>();
        // The props sit two levels below the root, so the check has to search the whole tree and
        // not just the root's direct children.
        GameObject* deep = Make("props", Make("street", root->transform())->transform());
        if (c.camera) deep->AddComponent<engine::Camera>();
        if (c.truck) deep->AddComponent<LevelVehicleController>();
        info->parkingPoint = Make("drop-off", root->transform());
        info->parkingPoint->SetActive(c.parkingShown);
        // Opened after the layout is built, so that the lines collected are those logged from
        // CheckOK onwards.
        engine::LogCapture capture;
        info->CheckOK();
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines()) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines);
        // Removed at once, so the next case does not start beside a second "Level 7".
        engine::Object::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace game
