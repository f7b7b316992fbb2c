/*
 * Runs posted calls one at a time, in posting order, on a worker thread. Post queues a call under
 * the mutex and wakes Run, which takes it out, runs it and signals idle_ once the queue is empty.
 */
#include "platform/ads/callback_thread.h"

#include "core/system/logger.h"

#include <exception>
#include <string>

namespace platform {

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CallbackThread::Post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(call));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void CallbackThread::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to deliver
        std::function<void()> call = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Unlocked while the call runs, so it may itself Post without deadlocking. The running_
        // flag keeps Drain waiting although the queue may already be empty.
        lock.unlock();
        try {
            call();
        } catch (const std::exception& failure) {
            engine::Logger::Error(std::string("Ad SDK callback failed: ") + failure.what());
        }
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
