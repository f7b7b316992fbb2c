/*
 * Tests the gated debug log, the toast call and the callback helpers inside a simulated engine.
 * The log calls are static but take their flags from a DebugExtensions component in the scene, so
 * the tests set the flags, log, and look at what a LogCapture received. The callback helpers are
 * static too and run on a CoroutineExtensions component that their fixture adds before each test;
 * Frames then moves time on. The consent query is static as well, so the fixture clears it after
 * each test.
 */
#include "core/flow/coroutine_extensions.h"
#include "core/system/debug_extensions.h"
#include "core/ui/image.h"
#include "core/system/toast_bridge.h"
#include "tests/support/engine_fixture.h"

#include <stdexcept>

namespace engine {
namespace {

using testing::EngineTest;

class DebugExtensionsTest : public EngineTest {};

TEST_F(DebugExtensionsTest, GateFollowsTheFlagsAndTheForceFlag) {
    struct Case {
        bool onlyInEditor, enabled, forced;
        bool written;
    };
    // A line is written when it is forced, or when logging is enabled and not limited to the
    // editor. The first row is enabled yet silent because the tests do not count as the editor;
    // the last is written by force alone.
    const Case cases[] = {
        {true, true, false, false},  {true, true, true, true},   {false, true, false, true},
        {false, false, false, false}, {true, false, false, false}, {false, false, true, true},
    };
    auto* debug = Make("debug")->AddComponent<DebugExtensions>();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.onlyInEditor << c.enabled << c.forced);
        debug->onlyDebugInEditorMode = c.onlyInEditor;
        debug->debugEnabled = c.enabled;
        // A new capture for each row starts its count at zero, so 3 means one line from each of
        // the three levels.
        LogCapture capture;
        DebugExtensions::Log("info line", c.forced);
        DebugExtensions::LogWarning(42, c.forced);
        DebugExtensions::LogError("error line", debug->gameObject(), c.forced);
        EXPECT_EQ(capture.Lines().size(), c.written ? 3u : 0u);
        if (c.written) {
            EXPECT_TRUE(capture.Contains(LogLevel::Info, "info line"));
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, "42"));
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "error line (debug)"));
        }
    }
    // The last row left both flags false, and the static readers report the same.
    EXPECT_FALSE(DebugExtensions::OnlyDebugInEditorMode_Static());
    EXPECT_FALSE(DebugExtensions::DebugEnabled_Static());
}

TEST_F(DebugExtensionsTest, WithoutAnInstanceOnlyForcedLinesAreWritten) {
    LogCapture capture;
    DebugExtensions::Log("quiet");
    DebugExtensions::Log("loud", true);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "loud");
}

class FailingToast : public ToastBridge {
public:
    void Show(const std::string&) override { throw std::runtime_error("no activity"); }
};

// No DebugExtensions component exists here, so a gated line would be dropped; both lines arrive
// all the same.
TEST_F(DebugExtensionsTest, ToastGoesToTheLogOnDesktopAndReportsFailuresUngated) {
    LogCapture capture;
    DebugExtensions::ShowAndroidToastMessage("hello");
    EXPECT_TRUE(capture.Contains("hello"));
    // Install hands back the bridge it replaces. It is kept so that the last line can put it back
    // for later tests.
    auto previous = ToastBridge::Install(std::make_unique<FailingToast>());
    DebugExtensions::ShowAndroidToastMessage("hello");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Error in Toast : no activity"));
    ToastBridge::Install(std::move(previous));
}

class CoroutineExtensionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Make("helpers")->AddComponent<CoroutineExtensions>();
    }
    void TearDown() override {
        // The query set by a test refers to that test's locals, which are gone by now.
        CoroutineExtensions::SetConsentQuery(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(CoroutineExtensionsTest, GameTimeCallbackStandsStillAtTimeScaleZeroAndRealTimeDoesNot) {
    int game = 0, real = 0;
    Time::SetTimeScale(0);
    CoroutineExtensions::ReturnEventAfterTime(2, [&] { ++game; });
    CoroutineExtensions::ReturnEventAfterTime_RealTime(2, [&] { ++real; });
    Frames(180);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // No game time has passed so far, so the whole 2 s wait is still ahead: 120 frames at 60 a
    // second, and one to spare.
    Frames(121);
    EXPECT_EQ(game, 1);
}

TEST_F(CoroutineExtensionsTest, ConsentWaitAsksTheQueryAtOnceAndAtEachFrameEnd) {
    bool consent = true;
    int called = 0;
    CoroutineExtensions::WaitUntilConsentIsTaken([&] { ++called; });
    EXPECT_EQ(called, 1);  // the default answer lets it through at once

    consent = false;
    CoroutineExtensions::SetConsentQuery([&] { return consent; });
    CoroutineExtensions::WaitUntilConsentIsTaken([&] { ++called; });
    Frames(5);
    EXPECT_EQ(called, 1);
    consent = true;
    Frames(1);
    EXPECT_EQ(called, 2);
}

TEST_F(CoroutineExtensionsTest, ScreenBlackCallbackFiresAtOnceWhenOpaqueOrAfterTheFadeReachesIt) {
    auto* fade = Make("fade")->AddComponent<Image>();
    fade->color.a = 1.0f;
    int called = 0;
    CoroutineExtensions::ReturnEventWhenScreenIsBlack(fade, [&] { ++called; });
    EXPECT_EQ(called, 1);

    fade->color.a = 0.5f;
    CoroutineExtensions::ReturnEventWhenScreenIsBlack(fade, [&] { ++called; });
    Frames(10);
    EXPECT_EQ(called, 1);
    // 0.95 already counts as black while 0.5 does not, so the callback does not wait for exactly
    // 1.
    fade->color.a = 0.95f;
    Frames(2);
    EXPECT_EQ(called, 2);
}

TEST_F(CoroutineExtensionsTest, CallbacksStopWithTheComponentsObject) {
    int called = 0;
    CoroutineExtensions::ReturnEventAfterTime(0.5f, [&] { ++called; });
    // The wait belongs to the component's object, so switching the object off drops it.
    CoroutineExtensions::Instance()->gameObject()->SetActive(false);
    Frames(60);
    EXPECT_EQ(called, 0);
}

TEST_F(CoroutineExtensionsTest, AThrowingCallbackEndsOnlyItsOwnRoutine) {
    LogCapture capture;
    int called = 0;
    CoroutineExtensions::ReturnEventAfterTime(0.1f, [] { throw std::runtime_error("bad callback"); });
    CoroutineExtensions::ReturnEventAfterTime(0.2f, [&] { ++called; });
    Frames(30);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad callback"));
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace engine
