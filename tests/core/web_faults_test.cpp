// Servers that misbehave on purpose, against every downloader the game has: each fault ends
// in a clear failure with one log line naming the address, never a crash, never a pump that
// holds up a frame, and never a connection beyond loopback.
#include "core/logger.h"
#include "core/web_request.h"
#include "core/web_request_system.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kBodyLimit = 4096;
constexpr double kTimeoutSeconds = 1.5;
// A frame at 60 Hz is 16.7 ms; a pump that blocks on a socket would take whole seconds.
constexpr auto kFrameBudget = 50ms;

// A TCP server on 127.0.0.1 that answers every connection with `behave(socket)`: the raw
// bytes of a broken answer, a drip, or nothing at all.
class RawServer {
public:
    explicit RawServer(std::function<void(int socket, const std::atomic<bool>& stop)> behave)
        : behave_(std::move(behave)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client < 0) break;
                char request[4096];
                [[maybe_unused]] const ssize_t read = ::recv(client, request, sizeof request, 0);
                behave_(client, stop_);
                ::close(client);
            }
        });
    }
    ~RawServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    std::function<void(int, const std::atomic<bool>&)> behave_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void Send(int socket, const std::string& bytes) {
    [[maybe_unused]] const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Waits in small steps, so a server thread can be stopped.
void Hold(const std::atomic<bool>& stop, std::chrono::milliseconds total) {
    for (auto waited = 0ms; waited < total && !stop; waited += 10ms) std::this_thread::sleep_for(10ms);
}

struct Fault {
    const char* name;
    std::function<void(int, const std::atomic<bool>&)> server;  // null: a port that refuses
    const char* error;  // in the request's error and its log line
};

const Fault kFaults[] = {
    {"connection refused", nullptr, "Cannot connect to destination host"},
    {"accepts and never answers", [](int, const std::atomic<bool>& stop) { Hold(stop, 10s); }, "Request timeout"},
    {"drips a byte a second",
     [](int s, const std::atomic<bool>& stop) {
         Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
         for (int i = 0; i < 10 && !stop; ++i) {
             Send(s, "x");
             Hold(stop, 1000ms);
         }
     },
     "Request timeout"},
    {"truncated body",
     [](int s, const std::atomic<bool>&) { Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly this much"); },
     "bytes remaining to read"},
    {"body over the size limit",
     [](int s, const std::atomic<bool>&) {
         Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + std::string(8192, 'x'));
     },
     "exceeds the limit of 4096 bytes"},
    // 192.0.2.1 is a documentation address: it must never be connected to.
    {"301 beyond loopback",
     [](int s, const std::atomic<bool>&) {
         Send(s, "HTTP/1.1 301 Moved Permanently\r\nLocation: http://192.0.2.1/feed.json\r\nContent-Length: 0\r\n\r\n");
     },
     "Redirect from the loopback host to 192.0.2.1 refused"},
    {"500", [](int s, const std::atomic<bool>&) { Send(s, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops"); },
     "500"},
};

// Every downloader of the game, started on `url`. A new one (the remote documents, the
// promotion pictures) adds its row; `garbage` is what it must say of a body it cannot use.
struct Downloader {
    const char* name;
    std::function<std::shared_ptr<WebRequest>(const std::string& url)> make;
    const char* garbage;  // empty: the raw bytes are the answer, garbage or not
};

const Downloader kDownloaders[] = {
    {"text download", [](const std::string& url) { return WebRequest::Get(url); }, ""},
    {"picture download", [](const std::string& url) { return WebRequest::GetTexture(url); }, "Cannot decode texture"},
};

// Pumps as the engine does once a frame, timing each pump, until the request is done.
Clock::duration PumpUntilDone(WebRequestSystem& system, const std::shared_ptr<WebRequest>& request) {
    Clock::duration longest{};
    const auto deadline = Clock::now() + 20s;
    while (!request->isDone() && Clock::now() < deadline) {
        const auto began = Clock::now();
        system.Pump();
        longest = std::max(longest, Clock::now() - began);
        std::this_thread::sleep_for(2ms);
    }
    return longest;
}

class WebFaultThreads : public ::testing::TestWithParam<Downloader> {};

TEST_P(WebFaultThreads, EachFaultFailsClearlyWithinTheFrameBudgetAndStaysOnLoopback) {
    const Downloader& downloader = GetParam();
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        test::RefusingPort refusing;
        std::unique_ptr<RawServer> server;
        if (fault.server) server = std::make_unique<RawServer>(fault.server);
        const std::string url =
            server ? server->Url("/feed") : "http://127.0.0.1:" + std::to_string(refusing.port()) + "/feed";

        WebSettings settings;
        settings.maxBodyBytes = kBodyLimit;
        settings.timeoutSeconds = kTimeoutSeconds;
        WebRequestSystem system(settings);
        LogCapture capture;
        const auto request = downloader.make(url);
        request->Send(system);
        const auto began = Clock::now();
        const auto longestPump = PumpUntilDone(system, request);
        ASSERT_TRUE(request->isDone());
        EXPECT_LT(Clock::now() - began, 10s) << "ended by its own timeout at the latest";
        EXPECT_NE(request->result(), WebRequestResult::Success);
        EXPECT_NE(request->error().find(fault.error), std::string::npos) << request->error();
        EXPECT_LT(longestPump, kFrameBudget);
        EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(url)) << "the log line names the address";
    }

    SCOPED_TRACE("garbage where JSON or a picture is expected");
    RawServer garbage([](int s, const std::atomic<bool>&) {
        Send(s, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n{\"ads\": [1,,");
    });
    WebRequestSystem system(WebSettings{});
    LogCapture capture;
    const auto request = downloader.make(garbage.Url("/feed.json"));
    request->Send(system);
    EXPECT_LT(PumpUntilDone(system, request), kFrameBudget);
    ASSERT_TRUE(request->isDone());
    if (*downloader.garbage) {
        EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
        EXPECT_NE(request->error().find(downloader.garbage), std::string::npos) << request->error();
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, garbage.Url("/feed.json")));
    } else {
        EXPECT_EQ(request->result(), WebRequestResult::Success);
        EXPECT_EQ(request->text(), "{\"ads\": [1,,");
    }
}

INSTANTIATE_TEST_SUITE_P(Downloaders, WebFaultThreads, ::testing::ValuesIn(kDownloaders),
                         [](const ::testing::TestParamInfo<Downloader>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace engine
