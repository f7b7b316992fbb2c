#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine::test {

// A real HTTP server on 127.0.0.1, on a port the OS picks, served from its own thread
// until destroyed. Routes are registered by the function given to the constructor.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:PORT"
    std::string host() const;
    // "http://127.0.0.1:PORT" + path
    std::string Url(std::string_view path) const;

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// A loopback TCP port that is bound but never listens, so connecting to it is refused;
// it stays reserved while the object lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = -1;
};

}  // namespace engine::test
