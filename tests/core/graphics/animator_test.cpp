/*
 * Tests the Animator as a recorder: parameters, state changes and the IK pass are checked through
 * what it logs and lists, not through any pose. Setting a parameter creates it with the type of
 * the setter, and a real change is stored with its frame number. For the IK pass, listeners append
 * to one shared journal, so the order of callbacks across objects can be compared as a plain list.
 */
#include "core/graphics/animator.h"
#include "core/scene/behaviour.h"
#include "core/system/logger.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

// Shared by the listeners on different objects, which is what makes their relative order visible.
// SetUp clears it so entries do not carry over between tests.
std::vector<std::string> journal;

class IkListener : public Behaviour {
public:
    explicit IkListener(std::string label) : label_(std::move(label)) {}
    void Update() override { journal.push_back(label_ + ".Update"); }
    void LateUpdate() override { journal.push_back(label_ + ".LateUpdate"); }
    void OnAnimatorIK(int layer) override { journal.push_back(label_ + ".IK" + std::to_string(layer)); }

private:
    std::string label_;
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first because Make needs the engine that it prepares.
        EngineTest::SetUp();
        journal.clear();
        animator_ = Make("driver")->AddComponent<Animator>();
    }
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndRecordEachChange) {
    Frames(1);
    animator_->SetFloat("Speed", 2.5f);
    animator_->SetFloat("Speed", 2.5f);  // unchanged: not recorded
    animator_->SetBool("DoorOpen", true);
    animator_->SetInteger("Gear", 3);
    Frames(1);
    animator_->SetTrigger("Wave");
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator_->GetBool("DoorOpen"));
    EXPECT_EQ(animator_->GetInteger("Gear"), 3);
    EXPECT_TRUE(animator_->GetBool("Wave"));

    LogCapture capture;
    // A setter of another type is refused with a warning; it neither converts the parameter nor
    // adds to the recorded changes.
    animator_->SetBool("Speed", true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Speed' is a Float, not a Bool"));
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator_->GetInteger("Missing"), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Missing' does not exist"));

    Frames(3);
    EXPECT_TRUE(animator_->GetBool("Wave"));  // a trigger waits to be consumed
    animator_->ResetTrigger("Wave");
    EXPECT_FALSE(animator_->GetBool("Wave"));

    using T = AnimatorParameterType;
    // Fields are name, type, value as a number, and frame. Wave was set in frame 2 and reset after
    // three more frames, hence 5. The repeated Speed, the refused SetBool and the read of a
    // missing name leave no entry.
    EXPECT_EQ(animator_->changes(), (std::vector<AnimatorParameterChange>{
                                        {"Speed", T::Float, 2.5, 1},
                                        {"DoorOpen", T::Bool, 1, 1},
                                        {"Gear", T::Int, 3, 1},
                                        {"Wave", T::Trigger, 1, 2},
                                        {"Wave", T::Trigger, 0, 5},
                                    }));
}

TEST_F(AnimatorTest, PlayRecordsTheStatePerLayer) {
    // Layers count from 0, so with two of them layer 1 is valid and layer 2 is the first to be
    // refused.
    animator_->layerCount = 2;
    animator_->Play("Idle");
    animator_->Play("Wave", 1);
    animator_->Play("Drive");
    EXPECT_EQ(animator_->currentState(), "Drive");
    EXPECT_EQ(animator_->currentState(1), "Wave");
    LogCapture capture;
    animator_->Play("Nowhere", 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "layer 2 does not exist"));
    // One history for both layers, in call order; the refused state is not in it.
    EXPECT_EQ(animator_->playedStates(), (std::vector<std::string>{"Idle", "Wave", "Drive"}));
}

TEST_F(AnimatorTest, IkPassReachesTheAnimatorsComponentsOncePerLayerBetweenUpdateAndLateUpdate) {
    animator_->gameObject()->AddComponent<IkListener>("a");
    Make("elsewhere")->AddComponent<IkListener>("b");
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.IK0"), 0);  // ikPass is off

    animator_->ikPass = true;
    animator_->layerCount = 2;
    journal.clear();
    Frames(1);
    // Both Updates come before the IK pass and both LateUpdates after it. Listener b gets no IK
    // call because its object has no Animator.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "a.IK0", "a.IK1", "a.LateUpdate", "b.LateUpdate"}));

    // ikPass is still true here, so it is the disabled Animator alone that stops the calls.
    animator_->SetEnabled(false);
    journal.clear();
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.IK0"), 0);
}

}  // namespace
}  // namespace engine
