/*
 * Tests the reachability checker against the local machine, so no outside network is needed. The
 * fixture makes one checker and hands it a recording callback; a test starts a check, steps frames
 * until the callback has come, then reads the recorded answer. One test skips the waiting and
 * feeds finished pings straight in.
 */
#include "device/check_internet_connectivity_qor.h"

#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <chrono>
#include <optional>
#include <thread>

namespace game {
namespace {

using platform::Ping;

class CheckInternetConnectivityThreads : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        checker = Make("Checker")->AddComponent<CheckInternetConnectivity_QOR>();
        checker->pingTcpPort = static_cast<uint16_t>(refusing.port());  // where no ICMP echo is allowed
    }
    void TearDown() override {
        // The instance is static and would carry over into the next test, whose SetUp makes a new
        // checker.
        CheckInternetConnectivity_QOR::_instance.reset();
        EngineTest::TearDown();
    }
    CheckInternetConnectivity_QOR::Action Record() {
        // The callback writes into the fixture through this. The call count is kept beside the
        // answer so that a test can tell one answer from a repeated one.
        return [this](bool reachable, std::shared_ptr<Ping> ping) {
            ++calls;
            answer = reachable;
            lastPing = std::move(ping);
        };
    }
    // Frames until the callback came, at most two seconds' worth. Headless frames take no
    // real time, and the ping's answer does: each frame here lasts a few real milliseconds.
    void FramesUntilAnswered() {
        for (int frame = 0; frame < 120 && calls == 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
    }

    engine::test::RefusingPort refusing;
    CheckInternetConnectivity_QOR* checker = nullptr;
    int calls = 0;
    std::optional<bool> answer;
    std::shared_ptr<Ping> lastPing;
};

TEST_F(CheckInternetConnectivityThreads, AnAnswerUnder320MillisecondsWithinTheTimeoutIsReachable) {
    struct Case {
        int milliseconds;  // -1: no answer
        float waited;      // tempTime when the ping ended
        bool reachable;
    };
    // The limit is exclusive: 319 ms passes and 320 ms does not. The last case is quick at 100 ms
    // but is refused for the 1.0 already waited, so both conditions have to hold.
    for (const Case c : {Case{0, 0, true}, Case{319, 0.4f, true}, Case{320, 0.4f, false}, Case{-1, 0, false},
                         Case{100, 1.0f, false}}) {
        SCOPED_TRACE(c.milliseconds);
        // Puts the checker in the state of a check under way, so the test can see that finishing
        // clears both busy and tempTime, whatever the answer.
        checker->busy = true;
        checker->tempTime = c.waited;
        calls = 0;
        checker->PingFinished(Ping::Answered("127.0.0.1", c.milliseconds), Record());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answer, c.reachable);
        EXPECT_FALSE(checker->busy);
        EXPECT_EQ(checker->tempTime, 0);
    }
}

TEST_F(CheckInternetConnectivityThreads, AConnectionCheckPingsTheSetAddressAndDropsASecondWhileBusy) {
    Frames(1);
    EXPECT_EQ(CheckInternetConnectivity_QOR::_instance.get(), checker);
    int dropped = 0;
    checker->CheckInternetConnection(Record());
    // Called before any frame has run, so the first check is still pending. This callback must not
    // run at all, not even with a negative answer.
    checker->CheckInternetConnection([&dropped](bool, std::shared_ptr<Ping>) { ++dropped; });
    EXPECT_TRUE(checker->busy);
    FramesUntilAnswered();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(answer, true) << "loopback answers";
    EXPECT_EQ(lastPing->ip(), "127.0.0.1");
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(checker->busy);
}

TEST_F(CheckInternetConnectivityThreads, APingOfAnyAddressIgnoresBusyAndAnUnanswerableOneIsUnreachable) {
    // Busy is set by hand: CheckInternetConnection would drop its request in this state, while
    // CheckPing has to go ahead.
    checker->busy = true;
    checker->CheckPing("not an address", Record());
    FramesUntilAnswered();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(answer, false);

    // FramesUntilAnswered stops as soon as calls is above 0, so without this reset it would return
    // at once with the old answer.
    calls = 0;
    checker->timeOut = 0;  // no wait is short enough
    checker->CheckPing("127.0.0.1", Record());
    FramesUntilAnswered();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(answer, false);
}

}  // namespace
}  // namespace game
