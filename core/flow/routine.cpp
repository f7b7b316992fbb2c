/*
 * Passes control between nested routines and hands waiting ones to the scheduler. Awaiting a
 * Routine gives the child its parent's task and jumps into it; when the child ends, control jumps
 * back to the parent. An outermost routine marks its task finished instead. The timed awaitables
 * need a task in the promise, because they record their wait there before calling Suspend.
 */
#include "core/flow/routine.h"

#include "core/flow/routine_scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    auto& promise = handle.promise();
    if (promise.continuation) {
        // Moves the task back to the parent, so it no longer points at the ended child.
        if (promise.task) promise.task->resumePoint = promise.continuation;
        return promise.continuation;
    }
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

// The links are set before the child is returned, because returning its handle resumes it at once.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    if (child.promise().task) child.promise().task->resumePoint = child;
    return child;
}

// A child's exception is kept in its promise and rethrown here, so it surfaces at the parent's
// co_await.
void Routine::Awaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

bool Coroutine::running() const {
    // A handle with generation 3 reads as ended once the task is at generation 4, even if that
    // task is alive.
    return task_ && task_->alive && task_->generation == generation_;
}

void Coroutine::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->awaited = *this;
    task->scheduler->Suspend(task, handle, RoutineWait::Routine);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->scheduler->Suspend(task, handle, RoutineWait::Frame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->scheduler->Suspend(task, handle, RoutineWait::EndOfFrame);
}

void FixedStep::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->scheduler->Suspend(task, handle, RoutineWait::FixedStep);
}

void Seconds::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->wakeTime = seconds;  // made absolute by Suspend
    task->scheduler->Suspend(task, handle, RoutineWait::GameSeconds);
}

void RealSeconds::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->wakeTime = seconds;
    task->scheduler->Suspend(task, handle, RoutineWait::RealSeconds);
}

void Until::await_suspend(Routine::Handle handle) const {
    RoutineTask* task = handle.promise().task;
    task->until = &predicate;  // the awaiter lives in the routine's frame until it resumes
    task->scheduler->Suspend(task, handle, RoutineWait::Until);
}

}  // namespace engine
