/*
 * Enqueue appends to a mutex-guarded static queue, which Update swaps out and starts action by
 * action.
 */
#include "core/flow/main_thread_dispatcher.h"

namespace engine {

namespace {
Routine RunOnce(std::function<void()> action) {
    action();
    co_return;
}
}  // namespace

std::mutex& MainThreadDispatcher::QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadDispatcher::Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void MainThreadDispatcher::Update() {
    {
        // Only the swap is locked, so an action may call Enqueue without deadlock.
        std::lock_guard lock(QueueMutex());
        running_.swap(Queue());
    }
    // Each action is a one-shot routine, so a failing action ends only itself.
    for (auto& action : running_) StartCoroutine(RunOnce(std::move(action)));
    // Must end empty, or the next swap would put these moved-from actions back into the queue.
    running_.clear();
}

}  // namespace engine
