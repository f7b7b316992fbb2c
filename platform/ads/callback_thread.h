#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A thread of its own that runs posted calls in order, as an SDK's callback thread does.
// Started by the first Post; the destructor runs what is queued and joins.
class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> call);
    // Blocks until everything posted before has run (tests, shutdown).
    void Drain();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;  // a call is being run
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
