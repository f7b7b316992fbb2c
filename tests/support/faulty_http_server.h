#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A TCP server on 127.0.0.1 that reads each connection's request and then answers with
// `behave(socket, stop)`: the raw bytes of a broken answer, a drip, or nothing at all.
class FaultyHttpServer {
public:
    using Behaviour = std::function<void(int socket, const std::atomic<bool>& stop)>;

    explicit FaultyHttpServer(Behaviour behave);
    ~FaultyHttpServer();
    FaultyHttpServer(const FaultyHttpServer&) = delete;
    FaultyHttpServer& operator=(const FaultyHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    // Connections accepted so far.
    int connections() const { return connections_; }

    static void Send(int socket, const std::string& bytes);
    // Waits in small steps, so that the server can be stopped meanwhile.
    static void Hold(const std::atomic<bool>& stop, int milliseconds);
    // Waits for the client's next request on a kept-alive connection and reads it; false
    // once the client has closed the connection or the server stops.
    static bool AwaitNextRequest(int socket, const std::atomic<bool>& stop);

private:
    Behaviour behave_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// One way a server can fail a download.
struct HttpFault {
    const char* name;
    FaultyHttpServer::Behaviour server;  // null: a port that refuses connections
    const char* error;                   // in the request's error and its log line
    // The server does answer 200 with a whole body, so whether it fails depends on what the
    // downloader makes of the body (garbage where JSON or a picture is expected).
    bool wholeBody = false;
};

// Every fault, with bodies limited to `bodyLimit` bytes and requests to `timeoutSeconds`
// on the client: refused, silent, dripping, truncated, over the limit, redirected beyond
// loopback (192.0.2.1, a documentation address never to be connected to; also over a
// kept-alive connection, and to a host name that must not even be looked up), 500, garbage
// where JSON or a picture is expected, and a picture claiming 100,000 x 100,000 pixels.
const std::vector<HttpFault>& HttpFaults();
constexpr size_t kFaultBodyLimit = 4096;

// A parametrised test's name from its parameter's `name`, spaces made underscores.
struct NamedAfterParam {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    }
};

}  // namespace engine::test
