#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The connection workers of the tests' scripted httplib servers on loopback (the content
// server has a loop of its own, platform/server/http_connection_loop.h).
//
// httplib's request parsing lives in an uninstrumented shared library and sets up
// function-local statics on first use; ThreadSanitizer cannot see that initialisation and
// would report the next worker to read them. So the first connection (the warm-up one the
// server makes to itself, WarmUp) runs while holding the queue lock: every later connection
// is taken under that lock after it, which orders it after the statics were built.
class HttpConnectionPool final : public httplib::TaskQueue {
public:
    explicit HttpConnectionPool(size_t workers);

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

    // One full request for `path` (compressed answer included) over a connection that
    // closes, so that the first connection job ends. Call it once the server listens on `port`.
    static void WarmUp(int port, const std::string& path = "/");

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    bool warmedUp_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
