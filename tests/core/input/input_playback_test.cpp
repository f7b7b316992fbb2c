/*
 * Records a few frames of simulated device input as snapshots, then feeds them back and compares
 * what the game would read. During playback the queued frames replace the devices, whose keys can
 * still be read through the separate live calls. The order is fixed: BeginPlayback, then
 * QueueFrame before the frame that is to use it, then EndPlayback to hand control back to the
 * devices.
 */
#include "core/input/input_state.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

class InputPlaybackTest : public EngineTest {
protected:
    InputState& input() { return InputState::Current(); }
};

// Frames seen with real devices, then played back: every frame reads the same.
TEST_F(InputPlaybackTest, PlayedFramesReadAsTheRecordedOnes) {
    std::vector<InputFrame> recorded;
    // Runs the frame first and takes the snapshot after it, because device changes are taken up
    // when a frame begins.
    auto step = [&] {
        Frames(1);
        recorded.push_back(input().Snapshot());
    };
    input().PressKey(KeyCode::W);
    input().SetPointer({10, 20});
    step();
    input().BeginTouch(3, {50, 60});
    input().SetAxis("Custom Axis", 0.25f);
    step();
    input().MoveTouch(3, {55, 61});
    input().ReleaseKey(KeyCode::W);
    input().PressKey(KeyCode::Space);
    input().ReleaseKey(KeyCode::Space);  // down and up within one frame
    input().SetGamepadConnected(true);
    input().SetGamepadStick(GamepadStick::Left, {0.5f, -1});
    step();
    input().EndTouch(3);
    input().PressMouseButton(0);
    step();

    input().BeginPlayback();
    input().PressKey(KeyCode::A);  // the player's own keys go to the replay's controls only
    for (const InputFrame& frame : recorded) {
        input().QueueFrame(frame);
        Frames(1);
        const InputFrame seen = input().Snapshot();
        EXPECT_EQ(seen.keys, frame.keys);
        EXPECT_EQ(seen.mouse, frame.mouse);
        EXPECT_EQ(seen.pointer, frame.pointer);
        // The previous position is compared too, since pointer movement is the difference between
        // the two.
        EXPECT_EQ(seen.previousPointer, frame.previousPointer);
        ASSERT_EQ(seen.touches.size(), frame.touches.size());
        for (size_t i = 0; i < seen.touches.size(); ++i) EXPECT_EQ(seen.touches[i].phase, frame.touches[i].phase);
        EXPECT_EQ(seen.axes, frame.axes);
        EXPECT_EQ(seen.gamepad.sticks[0], frame.gamepad.sticks[0]);
        EXPECT_FALSE(input().GetKey(KeyCode::A));
    }
    // In the last recorded frame W had been up since the frame before, while the mouse button had
    // just gone down.
    EXPECT_TRUE(input().GetKeyDown(KeyCode::W) == false && input().GetMouseButtonDown(0));
    // A was pressed during playback and stayed hidden from GetKey; polling the live keys brings
    // out its press.
    input().PollLiveKeys();
    EXPECT_TRUE(input().LiveKeyDown(KeyCode::A));
    Frames(1);  // nothing queued: no input at all
    EXPECT_FALSE(input().GetMouseButton(0));
    EXPECT_TRUE(input().touches().empty());
    input().EndPlayback();
    input().PressKey(KeyCode::D);
    Frames(1);
    // A new press after EndPlayback must reach the ordinary calls again.
    EXPECT_TRUE(input().GetKeyDown(KeyCode::D));
}

}  // namespace
}  // namespace engine
