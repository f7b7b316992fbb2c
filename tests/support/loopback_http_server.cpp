#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine::test {

namespace {

// Enough workers that a test's many parallel connections never queue behind idle
// keep-alive ones.
constexpr size_t kWorkers = 64;

// The server's connection workers. httplib's request parsing lives in an uninstrumented
// shared library and sets up function-local statics on first use; ThreadSanitizer cannot
// see that initialisation and would report the next worker to read them. So the first
// connection (the warm-up one the server makes to itself) runs while holding the queue
// lock: every later connection is taken under that lock after it, which orders it
// after the statics were built.
class ConnectionPool final : public httplib::TaskQueue {
public:
    explicit ConnectionPool(size_t workers) {
        for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }

    void enqueue(std::function<void()> job) override {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            if (!warmedUp_) {
                job();
                warmedUp_ = true;
                continue;
            }
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    bool warmedUp_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
    // A handler that writes after the client hung up (a timed-out request) must get
    // EPIPE, not a signal that ends the test program.
    std::signal(SIGPIPE, SIG_IGN);
    server_.new_task_queue = [] { return new ConnectionPool(kWorkers); };
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing before the accept loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // One full request (compressed answer included) over a connection that closes, so
    // that the first connection job ends; see ConnectionPool.
    httplib::Client warmUp("127.0.0.1", port_);
    warmUp.Get("/", {{"Accept-Encoding", "gzip, deflate"}});
}

LoopbackHttpServer::~LoopbackHttpServer() {
    server_.stop();
    thread_.join();
}

std::string LoopbackHttpServer::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackHttpServer::Url(std::string_view path) const { return "http://" + host() + std::string(path); }

RefusingPort::RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot reserve a loopback port");
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { ::close(socket_); }

}  // namespace engine::test
