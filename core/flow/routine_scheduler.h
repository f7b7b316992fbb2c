#pragma once

#include "core/flow/routine.h"
#include "core/flow/time.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;

enum class RoutineWait : uint8_t { None, Frame, GameSeconds, RealSeconds, Until, Routine, FixedStep, EndOfFrame };

// One started routine. Pooled: the generation tells a live task from a reused slot.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    uint32_t generation = 0;
    bool alive = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    Routine root;
    std::coroutine_handle<> resumePoint;
    RoutineWait wait = RoutineWait::None;
    int64_t waitFrame = 0;
    double wakeTime = 0;
    const std::function<bool()>* until = nullptr;  // the awaited Until's, alive while suspended
    Coroutine awaited;
};

// Runs the engine's timed routines at their points in the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(const Coroutine& routine);

    void RunFrameWaits();       // after Update: frames, game and real seconds, predicates
    void RunFixedStepWaits();   // after each physics step
    void RunEndOfFrameWaits();  // after rendering

    size_t liveCount() const { return liveCount_; }

    // Called by the awaitables.
    void Suspend(RoutineTask* task, std::coroutine_handle<> at, RoutineWait wait);

private:
    struct Entry {
        RoutineTask* task;
        uint32_t generation;
    };

    RoutineTask* Allocate();
    void Resume(RoutineTask* task);
    void Finish(RoutineTask* task);
    bool Ready(const RoutineTask& task) const;
    void RunList(std::vector<Entry>& list, std::vector<Entry>& scratch, bool checkReady);

    const TimeState& time_;
    std::deque<RoutineTask> pool_;
    std::vector<RoutineTask*> free_;
    std::vector<Entry> frameList_, frameScratch_;
    std::vector<Entry> fixedList_, fixedScratch_;
    std::vector<Entry> endList_, endScratch_;
    size_t liveCount_ = 0;
};

}  // namespace engine
