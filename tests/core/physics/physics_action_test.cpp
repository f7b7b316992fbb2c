#include "core/physics/physics_action.h"
#include "tests/support/physics_scene.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

using testing::PhysicsTest;

// A falling box with an action that writes down each step's delta.
class PhysicsActionTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        box = DynamicBox("Box", {0, 10, 0});
        action = box->AddPhysicsAction([this](float deltaTime) { steps.push_back(deltaTime); });
    }

    Rigidbody* box = nullptr;
    std::unique_ptr<PhysicsAction> action;
    std::vector<float> steps;
};

TEST_F(PhysicsActionTest, RunsOncePerStepWithTheFixedDelta) {
    Steps(5);
    EXPECT_EQ(steps, std::vector<float>(5, 0.02f));
    Frames(3, 0.005);  // frames too short for a fixed step
    EXPECT_EQ(steps.size(), 5u);
    Frames(1, 0.025);  // with the 0.015 s left over: two fixed steps in one frame
    EXPECT_EQ(steps.size(), 7u);
    EXPECT_EQ(action->body(), box);
    EXPECT_TRUE(action->attached());
}

TEST_F(PhysicsActionTest, ItsImpulsesActOnTheBodyInsideTheStep) {
    // Each step's fall undone by an upward impulse: the box hovers while a twin drops.
    Rigidbody* twin = DynamicBox("Twin", {5, 10, 0});
    action = box->AddPhysicsAction([this](float deltaTime) {
        box->AddForce(-Physics::gravity() * box->mass() * deltaTime, ForceMode::kImpulse);
    });
    Steps(50);
    EXPECT_GT(box->transform()->position().y, 9.7f);
    EXPECT_LT(twin->transform()->position().y, 6.0f);
}

TEST_F(PhysicsActionTest, PausesWhileTheBodyIsOutOfTheWorld) {
    GameObject* parent = Make("Carrier");
    box->transform()->SetParent(parent->transform());
    Steps(2);
    parent->SetActive(false);
    Steps(3);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_TRUE(action->attached());
    parent->SetActive(true);
    Steps(3);
    EXPECT_EQ(steps.size(), 5u);
}

TEST_F(PhysicsActionTest, EndsForGoodWhenItsBodyOrItsObjectIsDestroyed) {
    struct Case {
        const char* what;
        bool wholeObject;
    };
    for (const Case& c : {Case{"the body", false}, Case{"its object", true}}) {
        SCOPED_TRACE(c.what);
        box = DynamicBox("Box", {0, 10, 0});
        steps.clear();
        action = box->AddPhysicsAction([this](float deltaTime) { steps.push_back(deltaTime); });
        Steps(2);
        if (c.wholeObject) {
            Object::Destroy(box->gameObject());
        } else {
            Object::Destroy(box);
        }
        Steps(3);
        EXPECT_EQ(steps.size(), 3u);  // Destroy takes effect at the end of the frame, after its step
        EXPECT_EQ(action->body(), nullptr);
        EXPECT_FALSE(action->attached());
        action.reset();  // after its body: nothing left to unhook
        Steps(1);
    }
}

TEST_F(PhysicsActionTest, EndsWhenTheHandleGoesFirstAndOthersRunOn) {
    std::vector<float> other;
    auto second = box->AddPhysicsAction([&](float deltaTime) { other.push_back(deltaTime); });
    Steps(2);
    action.reset();
    Steps(3);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(other.size(), 5u);
    Object::Destroy(box);  // the body forgets the handle that went
    Steps(2);
    EXPECT_EQ(other.size(), 6u);  // the frame of the Destroy still steps
    EXPECT_FALSE(second->attached());
}

TEST_F(PhysicsActionTest, OutlivesTheEngineWithoutCallingBack) {
    Steps(1);
    engine_.reset();
    EXPECT_FALSE(action->attached());
    EXPECT_EQ(action->body(), nullptr);
    action.reset();
    EXPECT_EQ(steps.size(), 1u);
}

}  // namespace
}  // namespace engine
