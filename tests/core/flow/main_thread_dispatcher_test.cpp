/*
 * Checks that work queued from several threads through MainThreadDispatcher::Enqueue runs on the
 * thread that calls Engine::Frame, and how soon. The first test joins the producers before running
 * a frame, so a single frame must drain the whole queue. The second runs frames while the
 * producers are still queuing and compares the frame an action was queued in with the frame it ran
 * in. Both put a dispatcher in the scene before queuing anything.
 */
#include "core/flow/main_thread_dispatcher.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kThreads = 8;
constexpr int kActionsPerThread = 10000;

TEST(MainThreadDispatcherThreads, ActionsFromManyThreadsAllRunOnTheMainThreadInTheNextFrame) {
    Engine engine;
    GameObject::Create("dispatcher")->AddComponent<MainThreadDispatcher>();
    // Uses up frame 1, so the drain below falls in frame 2, the single entry expected in frames.
    engine.Frame(1.0 / 60.0);
    const auto mainThread = std::this_thread::get_id();
    int ran = 0, offMain = 0;
    std::vector<int64_t> frames;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kActionsPerThread; ++i)
                MainThreadDispatcher::Enqueue([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    if (frames.empty() || frames.back() != Time::frameCount()) frames.push_back(Time::frameCount());
                });
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ran, 0);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(ran, kThreads * kActionsPerThread);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(frames, (std::vector<int64_t>{2}));
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST(MainThreadDispatcherThreads, ActionsQueuedWhileFramesRunWaitAtMostOneFrame) {
    Engine engine;
    GameObject::Create("dispatcher")->AddComponent<MainThreadDispatcher>();
    std::atomic<int64_t> frame{0};  // the frame running or about to run
    std::atomic<bool> producing{true};
    // Each action's frame at the moment Enqueue returned, and the frame it ran in.
    struct Record {
        std::atomic<int64_t> queuedBy{-1};
        int64_t ranIn = -1;
    };
    std::vector<std::unique_ptr<Record>> records;
    for (int i = 0; i < kThreads * 2000; ++i) records.push_back(std::make_unique<Record>());
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                Record* record = records[static_cast<size_t>(t * 2000 + i)].get();
                MainThreadDispatcher::Enqueue([&ran, record] {
                    ++ran;
                    record->ranIn = Time::frameCount();
                });
                // The action may already have run when this is stored, so the two frames are
                // compared after the join, not inside the action.
                record->queuedBy = frame.load();
            }
        });
    std::thread watcher([&] {
        for (auto& thread : threads) thread.join();
        producing = false;
    });
    while (producing) {
        // Set before Frame advances the count. A producer that reads 7 here allows its action to
        // run up to frame 8; frame 9 counts as late.
        frame = engine.time().frameCount + 1;
        engine.Frame(1.0 / 60.0);
    }
    watcher.join();
    frame = engine.time().frameCount + 1;
    // Drains what was queued after the loop's last frame had taken its actions.
    engine.Frame(1.0 / 60.0);
    int late = 0;
    for (const auto& record : records)
        if (record->ranIn < 0 || record->ranIn > record->queuedBy.load() + 1) ++late;
    EXPECT_EQ(ran, kThreads * 2000);
    EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace engine
