// A steady frame must not touch the heap: a level runs thousands of frames and every
// allocation there is a stall waiting to happen. Counts global operator new calls while
// a flag is on; the replacement serves the whole core_tests program, so it only counts
// when a test asks it to.
#include "core/scene/behaviour.h"
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ST_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ST_SANITIZED_HEAP 1
#endif
#endif

namespace {
std::atomic<bool> countingNews{false};
std::atomic<uint64_t> countedNews{0};
}  // namespace

// Under a sanitizer the replacement would take operator new from it and, for every
// core test, lose its new/delete mismatch checks; counting is built only without one.
#ifndef ST_SANITIZED_HEAP
namespace {
void* CountedNew(std::size_t size, std::size_t alignment) {
    if (countingNews.load(std::memory_order_relaxed)) countedNews.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size);
    if (!memory) throw std::bad_alloc();
    return memory;
}
}  // namespace

void* operator new(std::size_t size) { return CountedNew(size, 0); }
void* operator new[](std::size_t size) { return CountedNew(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedNew(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedNew(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#endif

namespace engine {
namespace {

using testing::EngineTest;

class NewCounter {
public:
    NewCounter() {
        countedNews = 0;
        countingNews = true;
    }
    ~NewCounter() { countingNews = false; }
    uint64_t count() const { return countedNews.load(); }
};

class Ticker : public Behaviour {
public:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++lateTicks; }
    int64_t ticks = 0;
    int64_t lateTicks = 0;
};

class Host : public Behaviour {};

Routine WaitLong(int64_t& resumes) {
    co_await Seconds(1.0e6f);
    ++resumes;
}

Routine EveryFrame(int64_t& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

// One stored Until awaited every frame. Its 24 bytes of captures are more than
// std::function keeps inline, so any copy of the predicate would allocate.
Routine EveryFrameUntil(const TimeState& clock, int64_t& resumes) {
    int64_t since = 0;
    const Until nextFrame([&clock, &since, wait = int64_t{1}] { return clock.frameCount >= since + wait; });
    for (;;) {
        since = clock.frameCount;
        co_await nextFrame;
        ++resumes;
    }
}

class FrameAllocationTest : public EngineTest {};

TEST_F(FrameAllocationTest, TheCounterSeesAllocations) {
#ifdef ST_SANITIZED_HEAP
    GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
#endif
    NewCounter counter;
    auto held = std::make_unique<int64_t>(7);
    EXPECT_EQ(counter.count(), 1u);
}

TEST_F(FrameAllocationTest, ASteadyFrameAllocatesNothing) {
#ifdef ST_SANITIZED_HEAP
    GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
#endif
    constexpr int kCount = 1000;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kCount; ++i) tickers.push_back(Make()->AddComponent<Ticker>());
    int64_t longResumes = 0, frameResumes = 0, untilResumes = 0;
    Host* host = Make("host")->AddComponent<Host>();
    for (int i = 0; i < kCount; ++i) {
        host->StartCoroutine(WaitLong(longResumes));
        host->StartCoroutine(EveryFrame(frameResumes));
    }
    for (int i = 0; i < 10; ++i) host->StartCoroutine(EveryFrameUntil(engine().time(), untilResumes));
    Frames(5);

    constexpr int kFrames = 100;
    uint64_t news = 0;
    {
        NewCounter counter;
        Frames(kFrames, 0.02);  // one fixed step per frame too
        news = counter.count();
    }
    EXPECT_EQ(news, 0u);
    EXPECT_EQ(tickers.front()->ticks, 5 + kFrames);
    EXPECT_EQ(tickers.back()->lateTicks, 5 + kFrames);
    EXPECT_EQ(longResumes, 0);
    EXPECT_EQ(frameResumes, kCount * (5 + kFrames));
    EXPECT_EQ(untilResumes, 10 * (5 + kFrames));
}

}  // namespace
}  // namespace engine
