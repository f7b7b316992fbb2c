/*
 * Worker threads take connection jobs from one locked queue in arrival order; the first job runs
 * with the queue lock held, the later ones outside it.
 */
#include "platform/server/http_connection_pool.h"

namespace platform {

HttpConnectionPool::HttpConnectionPool(size_t workers) {
    for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

void HttpConnectionPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpConnectionPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void HttpConnectionPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping ends a worker only once the queue is empty, so shutdown runs the jobs already
        // queued before its joins return.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        if (!warmedUp_) {
            // Until it returns, enqueue and the other workers block on mutex_.
            job();
            warmedUp_ = true;
            continue;
        }
        lock.unlock();
        job();
        lock.lock();
    }
}

void HttpConnectionPool::WarmUp(int port, const std::string& path) {
    httplib::Client warmUp("127.0.0.1", port);
    warmUp.Get(path.c_str(), {{"Accept-Encoding", "gzip, deflate"}});
}

}  // namespace platform
