/*
 * Runs coroutines in pooled task slots. Start fills a slot and runs the coroutine at once up to
 * its first wait; the awaitable then calls Suspend, which queues the task on the list for that
 * kind of wait. The Run methods work through those lists with RunList, which resumes whatever is
 * due, and Resume passes a task that ended or was asked to stop on to Finish. Queue entries carry
 * the generation of their slot, so those of a finished task are dropped when next met rather than
 * searched for.
 */
#include "core/flow/routine_scheduler.h"

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <exception>
#include <string>

namespace engine {

namespace {
// Float game clocks: a wait of exactly N frames' worth must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : pool_)
        if (task.alive) {
            task.alive = false;
            task.root = Routine();
        }
}

RoutineTask* RoutineScheduler::Allocate() {
    if (!free_.empty()) {
        RoutineTask* task = free_.back();
        free_.pop_back();
        return task;
    }
    // A deque keeps its elements in place when it grows at the end, so task pointers held in
    // entries and handles stay valid.
    pool_.emplace_back();
    return &pool_.back();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    RoutineTask* task = Allocate();
    task->scheduler = this;
    task->owner = owner;
    task->alive = true;
    task->finished = false;
    task->stopRequested = false;
    task->wait = RoutineWait::None;
    task->root = std::move(routine);
    task->root.handle().promise().task = task;
    task->resumePoint = task->root.handle();
    ++liveCount_;
    // Made before Resume because the routine may end without waiting: Finish then raises the
    // generation and this handle is stale, whereas one made afterwards would carry the new
    // generation.
    Coroutine handle(task, task->generation);
    Resume(task);
    return handle;
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    if (!routine.running()) return;
    RoutineTask* task = routine.task_;
    // A coroutine cannot be destroyed while it is executing, so a stop from inside it is left for
    // Resume to carry out.
    if (task->running) {
        task->stopRequested = true;  // finished once it suspends
        return;
    }
    Finish(task);
}

void RoutineScheduler::Suspend(RoutineTask* task, std::coroutine_handle<> at, RoutineWait wait) {
    task->resumePoint = at;
    task->wait = wait;
    task->waitFrame = time_.frameCount;
    // wakeTime comes in as a duration and becomes a moment on the chosen clock: a wait of 2 begun
    // at game time 10 gives 12.
    if (wait == RoutineWait::GameSeconds) task->wakeTime += time_.time;
    if (wait == RoutineWait::RealSeconds) task->wakeTime += time_.realtimeSinceStartup;
    Entry entry{task, task->generation};
    switch (wait) {
        case RoutineWait::FixedStep: fixedList_.push_back(entry); break;
        case RoutineWait::EndOfFrame: endList_.push_back(entry); break;
        default: frameList_.push_back(entry); break;
    }
}

void RoutineScheduler::Resume(RoutineTask* task) {
    task->running = true;
    task->wait = RoutineWait::None;
    task->until = nullptr;
    task->resumePoint.resume();
    task->running = false;
    if (task->finished || task->stopRequested) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask* task) {
    // The promise lives in the coroutine, so its exception has to be reported before root is
    // replaced.
    auto& promise = task->root.handle().promise();
    if (task->finished && promise.exception) {
        std::string owner = task->owner && task->owner->gameObject() ? task->owner->gameObject()->name() : "?";
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& error) {
            Logger::Error("A routine of '" + owner + "' failed: " + error.what());
        } catch (...) {
            Logger::Error("A routine of '" + owner + "' failed with an unknown error");
        }
    }
    task->alive = false;
    ++task->generation;  // every queued entry and handle of this task is now stale
    task->root = Routine();
    task->until = nullptr;
    task->awaited = {};
    task->owner = nullptr;
    --liveCount_;
    // Freed last, so that code run by destroying the coroutine's locals cannot be handed this slot
    // half cleared.
    free_.push_back(task);
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
    switch (task.wait) {
        // A wait begun during frame 10 is held back in that frame's pass and resumes in frame 11.
        // Until has no such check and may resume in the same frame.
        case RoutineWait::Frame: return time_.frameCount > task.waitFrame;
        case RoutineWait::GameSeconds:
            return time_.frameCount > task.waitFrame && time_.time + kTimeEpsilon >= task.wakeTime;
        case RoutineWait::RealSeconds:
            return time_.frameCount > task.waitFrame && time_.realtimeSinceStartup + kTimeEpsilon >= task.wakeTime;
        case RoutineWait::Until: return task.until && (*task.until)();
        case RoutineWait::Routine: return !task.awaited.running();
        default: return true;
    }
}

void RoutineScheduler::RunList(std::vector<Entry>& list, std::vector<Entry>& scratch, bool checkReady) {
    if (list.empty()) return;
    scratch.swap(list);  // waits added while this runs go to the fresh list
    for (const Entry& entry : scratch) {
        RoutineTask* task = entry.task;
        if (!task->alive || task->generation != entry.generation) continue;
        if (checkReady && !Ready(*task)) {
            list.push_back(entry);
            continue;
        }
        Resume(task);
    }
    scratch.clear();
}

void RoutineScheduler::RunFrameWaits() { RunList(frameList_, frameScratch_, true); }
void RoutineScheduler::RunFixedStepWaits() { RunList(fixedList_, fixedScratch_, false); }
void RoutineScheduler::RunEndOfFrameWaits() { RunList(endList_, endScratch_, false); }

}  // namespace engine
