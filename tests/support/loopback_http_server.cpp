#include "tests/support/loopback_http_server.h"

#include "platform/server/http_connection_pool.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace engine::test {

namespace {

// Enough workers that a test's many parallel connections never queue behind idle
// keep-alive ones.
constexpr size_t kWorkers = 64;

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
    // A handler that writes after the client hung up (a timed-out request) must get
    // EPIPE, not a signal that ends the test program.
    std::signal(SIGPIPE, SIG_IGN);
    server_.new_task_queue = [] { return new platform::HttpConnectionPool(kWorkers); };
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing before the accept loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    platform::HttpConnectionPool::WarmUp(port_);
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
