/*
 * Exercises coroutines and named delayed calls on a Behaviour by running whole frames of 1/60 s
 * and checking the frame number in which something resumed. The small routines at the top await
 * one kind of wait and then write the current frame through a reference, which the test reads back
 * after the frames have run. StartCoroutine runs a routine at once up to its first co_await, and
 * later frames resume it. The tests also cover how a routine ends early: by being stopped, by
 * losing its owner, or by throwing.
 */
#include "core/scene/behaviour.h"
#include "core/system/logger.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::EngineTest;

// A behaviour that runs whatever routine the test gives it and records resumptions.
class Runner : public Behaviour {
public:
    // Invoke finds methods by string, so Ping has to be registered under its name; an unregistered
    // name is a logged error.
    Runner() { RegisterInvokable("Ping", &Runner::Ping); }
    void Ping() { pings.push_back(Time::frameCount()); }
    std::vector<int64_t> pings;
};

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Routine(int64_t& resumedAt)> routine;
    int framesToRun;
    int64_t expectedFrame;  // -1: never resumed
};

// Started in frame 1 with a count of 3, it resumes in frames 2, 3 and 4 and so reports 4.
Routine AfterFrames(int frames, int64_t& resumedAt) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    resumedAt = Time::frameCount();
}

Routine AfterGameSeconds(float seconds, int64_t& resumedAt) {
    co_await Seconds(seconds);
    resumedAt = Time::frameCount();
}

Routine AfterRealSeconds(float seconds, int64_t& resumedAt) {
    co_await RealSeconds(seconds);
    resumedAt = Time::frameCount();
}

Routine AfterFixedSteps(int steps, int64_t& resumedAt) {
    for (int i = 0; i < steps; ++i) co_await FixedStep();
    resumedAt = Time::frameCount();
}

Routine AtEndOfFrame(int64_t& resumedAt) {
    co_await EndOfFrame();
    resumedAt = Time::frameCount();
}

Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

// Awaits a routine directly instead of a started handle. The parent goes on in the frame its child
// ends, with no frame added: 1 + 3 = 4.
Routine AfterChild(int64_t& resumedAt) {
    co_await Child(3);
    resumedAt = Time::frameCount();
}

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, WaitsResumeAtTheRightFrame) {
    // Frames are 1/60 s; the routine starts in frame 1 (after one frame has run).
    const std::vector<WaitCase> cases = {
        {"one frame", 1, [](int64_t& r) { return AfterFrames(1, r); }, 5, 2},
        {"three frames", 1, [](int64_t& r) { return AfterFrames(3, r); }, 5, 4},
        {"game second at scale 1", 1, [](int64_t& r) { return AfterGameSeconds(1, r); }, 120, 61},
        {"game second at scale 4", 4, [](int64_t& r) { return AfterGameSeconds(1, r); }, 120, 16},
        {"game second at scale 0", 0, [](int64_t& r) { return AfterGameSeconds(1, r); }, 300, -1},
        {"real second at scale 0", 0, [](int64_t& r) { return AfterRealSeconds(1, r); }, 120, 61},
        {"real second at scale 4", 4, [](int64_t& r) { return AfterRealSeconds(1, r); }, 120, 61},
        {"fixed steps at scale 1", 1, [](int64_t& r) { return AfterFixedSteps(5, r); }, 20, 6},
        {"fixed step at scale 0", 0, [](int64_t& r) { return AfterFixedSteps(1, r); }, 60, -1},
        {"end of frame", 1, [](int64_t& r) { return AtEndOfFrame(r); }, 3, 2},
        {"nested routine", 1, [](int64_t& r) { return AfterChild(r); }, 10, 4},
    };
    // Expected frames count on from the start in frame 1. A game second lasts 60 frames at scale
    // 1, giving 61, but 15 at scale 4, giving 16. Real seconds ignore the scale, so they give 61
    // at scales 0 and 4 alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine starts the frame count over, which the absolute frame numbers in the table
        // depend on.
        engine_ = std::make_unique<Engine>();
        Time::SetTimeScale(c.timeScale);
        Frames(1);
        auto* runner = Make()->AddComponent<Runner>();
        // The routine holds a reference to this variable, so it must stay alive while the frames
        // below run. It keeps -1 if the wait does not end.
        int64_t resumedAt = -1;
        runner->StartCoroutine(c.routine(resumedAt));
        // The end-of-frame case starts after frame 1's end: it waits for frame 2's.
        Frames(c.framesToRun);
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

// Has no end of its own, so the step count shows exactly how often it was resumed before something
// else ended it.
Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StopCoroutineEndsItAndEmptiesTheHandle) {
    auto* runner = Make()->AddComponent<Runner>();
    int steps = 0;
    Coroutine handle = runner->StartCoroutine(Forever(steps));
    Frames(3);
    // One step at the start and one in each of the three frames.
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(handle.running());
    runner->StopCoroutine(handle);
    EXPECT_FALSE(handle.running());
    Frames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerMidWaitNeverResumes) {
    auto* object = Make();
    auto* runner = object->AddComponent<Runner>();
    int64_t resumed = -1;
    // The wait lasts 30 frames. It is cut off after 10, and the 60 frames run later would have
    // been ample for it to finish.
    runner->StartCoroutine(AfterGameSeconds(0.5f, resumed));
    Frames(10);
    object->SetActive(false);
    object->SetActive(true);  // reactivating does not bring it back
    Frames(60);
    EXPECT_EQ(resumed, -1);

    auto* other = Make()->AddComponent<Runner>();
    int steps = 0;
    other->StartCoroutine(Forever(steps));
    Object::Destroy(other->gameObject());
    Frames(5);
    EXPECT_EQ(steps, 2);  // started, then resumed once in the frame of the destroy
    // This counts the routine of the deactivated object too, so that one was dropped and is not
    // just left waiting.
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    LogCapture capture;
    auto* object = Make();
    auto* runner = object->AddComponent<Runner>();
    object->SetActive(false);
    int steps = 0;
    EXPECT_FALSE(runner->StartCoroutine(Forever(steps)).running());
    // Calling Forever does not run its body; the first step is taken when the routine is started,
    // and here the start is refused.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AThrowingRoutineEndsAloneAndIsLogged) {
    LogCapture capture;
    auto* runner = Make("thrower")->AddComponent<Runner>();
    int steps = 0;
    // Started before the endless routine, so its exception comes up while the other still has to
    // be resumed; the other must reach 4 steps regardless.
    runner->StartCoroutine(Throws());
    runner->StartCoroutine(Forever(steps));
    Frames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(engine().routines().liveCount(), 1u);
}

// Takes a handle to a routine that is already started, so awaiting it only watches for the end,
// unlike awaiting a Routine as AfterChild does.
Routine WaitFor(Coroutine other, int64_t& resumedAt) {
    co_await other;
    resumedAt = Time::frameCount();
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    auto* runner = Make()->AddComponent<Runner>();
    int64_t childDone = -1, parentDone = -1;
    Coroutine child = runner->StartCoroutine(AfterFrames(2, childDone));
    runner->StartCoroutine(WaitFor(child, parentDone));
    Frames(5);
    EXPECT_EQ(childDone, 2);
    EXPECT_EQ(parentDone, 2);  // the child ends before the waiter is checked in that frame
}

TEST_F(RoutineTest, UntilResumesOnceThePredicateHolds) {
    auto* runner = Make()->AddComponent<Runner>();
    bool open = false;
    int64_t resumed = -1;
    // The outer lambda captures nothing and gets its state as parameters: a coroutine's frame
    // keeps its parameters, but not the captures of the lambda that made it.
    auto routine = [](bool& flag, int64_t& at) -> Routine {
        co_await Until([&flag] { return flag; });
        at = Time::frameCount();
    };
    runner->StartCoroutine(routine(open, resumed));
    Frames(3);
    EXPECT_EQ(resumed, -1);
    open = true;
    Frames(1);
    // The flag changed between frames 3 and 4, and the predicate is next checked in frame 4.
    EXPECT_EQ(resumed, 4);
}

TEST_F(RoutineTest, InvokeCallsByNameAfterGameSecondsAndCanBeCancelled) {
    auto* runner = Make()->AddComponent<Runner>();
    runner->Invoke("Ping", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Ping"));
    // Half a second is 30 frames and no frame has run yet, so the call is due in frame 30 and must
    // not have come after 29.
    Frames(29);
    EXPECT_TRUE(runner->pings.empty());
    Frames(1);
    EXPECT_EQ(runner->pings, (std::vector<int64_t>{30}));
    EXPECT_FALSE(runner->IsInvoking("Ping"));

    runner->Invoke("Ping", 0.5f);
    runner->CancelInvoke("Ping");
    Frames(60);
    EXPECT_EQ(runner->pings.size(), 1u);

    runner->InvokeRepeating("Ping", 0.0f, 0.25f);
    Frames(31);  // 0, 0.25, 0.5
    // Three repeats join the single ping of frame 30. At 15 frames an interval, a fourth repeat
    // would need about 45 frames.
    EXPECT_EQ(runner->pings.size(), 4u);
    // Without a name, CancelInvoke drops the pending calls whatever they are called, and
    // IsInvoking asks about any of them.
    runner->CancelInvoke();
    EXPECT_FALSE(runner->IsInvoking());

    // Invoke waits in game time, which stands still at scale 0, so 60 frames do not bring even a
    // 0.1 s delay to its end.
    Time::SetTimeScale(0);
    runner->Invoke("Ping", 0.1f);
    Frames(60);
    EXPECT_EQ(runner->pings.size(), 4u);
}

TEST_F(RoutineTest, InvokeOfAnUnknownNameIsAnError) {
    LogCapture capture;
    auto* runner = Make("clock")->AddComponent<Runner>();
    runner->Invoke("Missing", 0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing"));
    EXPECT_FALSE(runner->IsInvoking("Missing"));
}

}  // namespace
}  // namespace engine
