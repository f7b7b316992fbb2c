#pragma once

#include "core/scene/singleton.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Runs actions queued from any thread on the main thread, in the frame after they were
// queued. The queue is class-wide so other threads never look up the component.
class MainThreadDispatcher : public Singleton<MainThreadDispatcher> {
public:
    static void Enqueue(std::function<void()> action);
    static size_t PendingCount();

    void Update() override;

private:
    static std::mutex& QueueMutex();
    static std::vector<std::function<void()>>& Queue();
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
