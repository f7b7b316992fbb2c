#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// Keeps the ThreadSanitizer pass complete: CI runs it on the tests labelled "threads", so a
// test that starts a thread without that label would never be checked for races. Counts the
// threads each test starts and reports an unlabelled one; `main` then fails the program.
// Active only under CTest (ST_THREAD_GUARD=1) in builds without sanitizers.
class ThreadStartGuard : public testing::EmptyTestEventListener {
public:
    static bool Enabled();
    static ThreadStartGuard* Install();  // null when not enabled

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;
    bool violated() const { return !violations_.empty(); }

private:
    unsigned long startedBefore_ = 0;
    std::vector<std::string> violations_;
};

// Threads started through pthread_create since the program began.
unsigned long ThreadsStarted();

}  // namespace testsupport
