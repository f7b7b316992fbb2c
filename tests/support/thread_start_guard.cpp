/*
 * Counts thread starts by defining its own pthread_create, which raises a process-wide counter and
 * forwards to the real function. A gtest listener reads the counter when a test starts and again
 * when it ends, and the difference is charged to that test. Without ST_THREAD_GUARD at build time
 * the counter stays at zero and the listener is not installed.
 */
#include "tests/support/thread_start_guard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef ST_THREAD_GUARD
#include <dlfcn.h>
#include <pthread.h>
#endif

namespace {
std::atomic<unsigned long> threadsStarted{0};

bool EnvironmentSays(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}
}  // namespace

#ifdef ST_THREAD_GUARD
// Every thread of the process starts here: std::thread, curl, SQLite, the scene worker.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    // RTLD_NEXT finds the next definition after this one; calling pthread_create by name here
    // would recurse.
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    threadsStarted.fetch_add(1, std::memory_order_relaxed);
    return real(thread, attributes, start, argument);
}
#endif

namespace testsupport {

unsigned long ThreadsStarted() { return threadsStarted.load(std::memory_order_relaxed); }

bool ThreadStartGuard::Enabled() {
#ifdef ST_THREAD_GUARD
    return EnvironmentSays("ST_THREAD_GUARD");
#else
    return false;
#endif
}

ThreadStartGuard* ThreadStartGuard::Install() {
    if (!Enabled()) return nullptr;
    auto* guard = new ThreadStartGuard;  // owned by gtest's listener list
    testing::UnitTest::GetInstance()->listeners().Append(guard);
    return guard;
}

// This baseline keeps earlier threads out of the test's count: 7 before and 9 after means 2.
// Threads started in SetUpTestSuite fall before it, while those from the fixture's SetUp are
// counted.
void ThreadStartGuard::OnTestStart(const testing::TestInfo&) { startedBefore_ = ThreadsStarted(); }

void ThreadStartGuard::OnTestEnd(const testing::TestInfo& test) {
    const unsigned long started = ThreadsStarted() - startedBefore_;
    if (started == 0 || EnvironmentSays("ST_TEST_STARTS_THREADS")) return;
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    std::fprintf(stderr,
                 "%s started %lu thread(s) but is not labelled \"threads\": add its suite to "
                 "ST_THREAD_SUITES in tests/CMakeLists.txt so the ThreadSanitizer pass runs it\n",
                 name.c_str(), started);
    violations_.push_back(name);
}

}  // namespace testsupport
