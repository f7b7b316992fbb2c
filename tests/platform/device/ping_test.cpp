/*
 * Pings loopback addresses over real sockets. A Ping starts when constructed and finishes in the
 * background, so the tests poll it and then read whether it was answered, how long it took and by
 * which method. Local ports that listen, refuse or have a full queue stand for hosts that answer
 * or stay silent.
 */
#include "platform/device/ping.h"

#include "core/system/logger.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// A loopback TCP port that listens with a backlog of `backlog`; nothing ever accepts.
class ListeningPort {
public:
    // Port 0 lets the system pick a free port, which getsockname reads back. If a step fails,
    // port_ stays 0, so a test can check for that.
    explicit ListeningPort(int backlog = 8) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(fd_, backlog) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length) == 0)
            port_ = ntohs(at.sin_port);
    }
    ~ListeningPort() { ::close(fd_); }
    uint16_t port() const { return port_; }

private:
    int fd_;
    uint16_t port_ = 0;
};

// Returns after 5 s even if the ping is still running, so callers check the outcome themselves.
void WaitUntilDone(const Ping& ping) {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!ping.isDone() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
}

// Unprivileged ICMP sockets depend on system settings, so the test finds out by opening one.
bool SystemAllowsIcmpEcho() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

TEST(PingThreads, ATcpConnectAnsweredOrRefusedOnLoopbackIsAnAnswer) {
    ListeningPort listening;
    engine::test::RefusingPort refusing;
    ASSERT_NE(listening.port(), 0);
    // A refusal counts as well, because a host has to be there to send it.
    for (const uint16_t port : {listening.port(), static_cast<uint16_t>(refusing.port())}) {
        SCOPED_TRACE(port);
        Ping ping("127.0.0.1", {.timeout = 2000ms, .tcpPort = port, .method = Ping::Method::Tcp});
        WaitUntilDone(ping);
        ASSERT_TRUE(ping.isDone());
        EXPECT_TRUE(ping.answered());
        EXPECT_GE(ping.time(), 0);
        EXPECT_EQ(ping.usedMethod(), Ping::Method::Tcp);
    }
}

TEST(PingThreads, AnIcmpEchoWhereAllowedOtherwiseTheTcpConnect) {
    engine::test::RefusingPort refusing;
    Ping ping("127.0.0.1", {.timeout = 2000ms, .tcpPort = static_cast<uint16_t>(refusing.port())});
    WaitUntilDone(ping);
    EXPECT_TRUE(ping.answered());
    EXPECT_EQ(ping.usedMethod(), SystemAllowsIcmpEcho() ? Ping::Method::Icmp : Ping::Method::Tcp);

    if (!SystemAllowsIcmpEcho()) GTEST_SKIP() << "net.ipv4.ping_group_range leaves out this process's group";
    Ping echo("127.0.0.1", {.method = Ping::Method::Icmp});
    WaitUntilDone(echo);
    EXPECT_TRUE(echo.answered());
    EXPECT_EQ(echo.usedMethod(), Ping::Method::Icmp);
}

TEST(PingThreads, AnAddressThatIsNoNumericIpv4GetsNoAnswerAndSaysWhy) {
    engine::LogCapture log;
    // Host names are not looked up, and a short address, IPv6 or trailing text is refused too.
    for (const char* address : {"localhost", "", "1.2.3", "::1", "127.0.0.1; rm -rf /"}) {
        SCOPED_TRACE(address);
        Ping ping(address);
        WaitUntilDone(ping);
        EXPECT_TRUE(ping.isDone());
        EXPECT_FALSE(ping.answered());
        EXPECT_EQ(ping.time(), -1);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'localhost' is not a numeric IPv4 address"));
}

// A listener with a full backlog drops the next connection's handshake, so that connect waits
// for an answer that never comes.
TEST(PingThreads, NoAnswerInTimeIsNoAnswerAndStoppingAWaitingPingReturnsAtOnce) {
    // Linux still queues one connection at a backlog of 0, so it takes a filler to fill the queue.
    // With nothing accepting, the place stays taken.
    ListeningPort full(0);
    std::optional<Ping> filler[2];
    for (auto& ping : filler) ping.emplace("127.0.0.1", Ping::Options{.timeout = 10s, .tcpPort = full.port(), .method = Ping::Method::Tcp});
    std::this_thread::sleep_for(100ms);  // the queue is full now

    Ping late("127.0.0.1", {.timeout = 300ms, .tcpPort = full.port(), .method = Ping::Method::Tcp});
    WaitUntilDone(late);
    // What a full queue does is up to the system, so an answer here means the silent case can't be
    // set up.
    if (late.answered()) GTEST_SKIP() << "this system answered a connection to a full backlog";
    EXPECT_EQ(late.time(), -1);

    auto waiting = std::make_unique<Ping>("127.0.0.1", Ping::Options{.timeout = 10s, .tcpPort = full.port(), .method = Ping::Method::Tcp});
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(waiting->isDone());
    const auto before = std::chrono::steady_clock::now();
    // Nearly 10 s of the timeout remain, so finishing within 1 s shows that destroying a Ping cuts
    // its wait short.
    waiting.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}

}  // namespace
}  // namespace platform
