/*
 * Checks that a LogCapture takes the log's lines while it lives, that unprintable bytes are
 * escaped before they reach it, and that lines from several threads are all kept.
 */
#include "core/system/logger.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {

TEST(LoggerTest, CaptureSeesLinesOfEveryLevelAndRestoresTheSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Logger::Info("first");
        Logger::Warning("second");
        Logger::Error("third");
        EXPECT_EQ(inner.Lines().size(), 3u);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "second"));
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "second"));
    }
    Logger::Info("after");
    // The three earlier lines went to inner alone, and its end made outer the sink again.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
}

TEST(LoggerTest, LinesQuotingBytesFromOutsideReachTheSinkPrintable) {
    LogCapture capture;
    Logger::Error("cannot open /data/\xff\x1b[2J/prefs.db");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "cannot open /data/\\xff\\x1b[2J/prefs.db");
}

TEST(LoggerThreads, LinesFromManyThreadsAreAllKept) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) Logger::Info("line");
        });
    // Joined before counting, so no thread is still writing: 4 times 250 lines is 1000.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), 1000u);
}

}  // namespace engine
