/*
 * Feeds key, mouse, touch, axis and gamepad changes into InputState and reads them back through
 * Input, as game code does. Changes made between frames are gathered and take effect when the next
 * frame begins, so Frames must run between a change and the check of its effect. Down and up edges
 * last for one frame, while held keys and sticks keep their state until changed. The tests also
 * cover events shorter than a frame, lost focus and a pad that disconnects.
 */
#include "core/scene/behaviour.h"
#include "core/input/input.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

// Records what Update sees, since that is where game code reads input.
class SpaceWatcher : public Behaviour {
public:
    // Adds one entry to each list per frame, so an index in the lists is a frame number counted
    // from when the watcher was added.
    void Update() override {
        down.push_back(Input::GetKeyDown(KeyCode::Space));
        held.push_back(Input::GetKey(KeyCode::Space));
        up.push_back(Input::GetKeyUp(KeyCode::Space));
    }
    std::vector<bool> down, held, up;
};

class InputStateTest : public EngineTest {
protected:
    InputState& input() { return InputState::Current(); }
};

TEST_F(InputStateTest, KeyEdgesLastExactlyOneFrameAndHeldKeysStayHeld) {
    auto* watcher = Make()->AddComponent<SpaceWatcher>();
    // One frame without input comes first and gives the leading false in the lists below.
    Frames(1);
    input().PressKey(KeyCode::Space);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // not before the next frame begins
    Frames(3);
    input().ReleaseKey(KeyCode::Space);
    Frames(2);
    // Frame 0 is idle, the press shows in frame 1, frames 2 and 3 only hold, the release shows in
    // frame 4 and frame 5 is idle again.
    EXPECT_EQ(watcher->down, (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(watcher->held, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(watcher->up, (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(InputStateTest, PressAndReleaseBetweenFramesShowBothEdges) {
    input().PressKey(KeyCode::Return);
    input().ReleaseKey(KeyCode::Return);
    input().PressMouseButton(0);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    // Both edges show in the same frame although the key is already up. Comparing only the key's
    // state at the two frame starts would miss this tap.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    input().PressMouseButton(0);  // a repeat while held is no new press
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputStateTest, TouchesGoThroughTheirPhases) {
    input().BeginTouch(7, {10, 10});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Frames(1);
    // A finger that has not moved since the last frame turns from Began to Stationary without a
    // new event.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input().MoveTouch(7, {25, 10});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement is counted from the last frame's position: 25 - 10 = 15 across, and nothing
    // upwards.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(25, 10));
    input().EndTouch(7);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is shown for one frame and is then removed.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // A tap shorter than a frame still shows both its ends; a lost focus cancels.
    input().BeginTouch(1, {5, 5});
    input().EndTouch(1);
    input().BeginTouch(2, {50, 50});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 1 has already ended here, but its Began is shown first and its Ended is kept for the
    // next frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Finger 2 is still down and is cancelled. Finger 1 already has its end waiting and must keep
    // it.
    input().ReleaseAll();
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    LogCapture capture;
    // This frame drops both finished touches, so index 0 is out of range: the read gives a touch
    // with finger 0 and logs an error.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GetTouch(0) is out of range"));
}

TEST_F(InputStateTest, AxesCombineKeysStickPointerAndScriptedValues) {
    // The pointer is settled a frame early, so the movement measured below starts from (100, 100).
    input().SetPointer({100, 100});
    Frames(1);
    input().PressKey(KeyCode::D);
    input().SetAxis("Horizontal", 0.5f);
    input().SetGamepadConnected(true);
    input().SetGamepadStick(GamepadStick::Left, {0, -0.25f});
    input().SetPointer({130, 80});
    input().SetAcceleration({0.1f, -0.9f, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // 1 + 0.5, clamped
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.25f);
    // From 100 to 130 is 30 across, and from 100 to 80 is -20 along y, each times the sensitivity.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * InputState::kMouseAxisSensitivity);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputState::kMouseAxisSensitivity);
    EXPECT_EQ(Input::acceleration(), Vector3(0.1f, -0.9f, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);  // the pointer stopped

    input().ReleaseKey(KeyCode::D);
    input().PressKey(KeyCode::LeftArrow);
    // Takes the scripted half away again, so the arrow key alone decides the axis.
    input().SetAxis("Horizontal", 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);

    LogCapture capture;
    // An axis name that is not known reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);  // reported once, not every frame
}

TEST_F(InputStateTest, GamepadButtonsHaveEdgesAndDisconnectReleasesThem) {
    input().SetGamepadConnected(true);
    input().PressGamepadButton(GamepadButton::South);
    // Beyond a trigger's range on purpose; it must be read as 1.
    input().SetGamepadTrigger(GamepadTrigger::Right, 1.5f);
    Frames(1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_FLOAT_EQ(Input::GetGamepadTrigger(GamepadTrigger::Right), 1.0f);
    input().SetGamepadConnected(false);
    Frames(1);
    EXPECT_FALSE(Input::gamepadConnected());
    // South was never released by hand. The disconnect must supply the release, or code waiting
    // for the up edge would see the button held for good.
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
    EXPECT_FLOAT_EQ(Input::GetGamepadTrigger(GamepadTrigger::Right), 0.0f);
}

}  // namespace
}  // namespace engine
