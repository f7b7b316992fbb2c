/*
 * Times one round trip on a worker thread and publishes the result through atomics that the owner
 * polls. The worker fixes one deadline, parses the address, then tries an ICMP echo or a TCP
 * connect according to the method. Both wait in WaitFor, which watches the socket together with an
 * eventfd, so the destructor can end a wait early. The time is stored before the done flag, and
 * the destructor joins the worker before it closes the eventfd.
 */
#include "platform/device/ping.h"

#include "core/system/logger.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Closes the socket however the round trip ends.
class SocketCloser {
public:
    explicit SocketCloser(int fd) : fd_(fd) {}
    ~SocketCloser() {
        if (fd_ >= 0) ::close(fd_);
    }
    SocketCloser(const SocketCloser&) = delete;
    SocketCloser& operator=(const SocketCloser&) = delete;

private:
    int fd_;
};

sockaddr_in SocketAddress(uint32_t address, uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = htons(port);
    return to;
}

int Milliseconds(Clock::time_point since) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Shared by the whole process, so pings that overlap carry different sequence numbers; after 65535
// it wraps to 0.
std::atomic<uint16_t> nextSequence{1};

}  // namespace

Ping::Ping(std::string ip, Options options) : ip_(std::move(ip)), options_(options) {
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd_ < 0) {
        engine::Logger::Error("Ping " + ip_ + ": cannot make its stop signal: " + std::strerror(errno));
        // With no worker to finish the ping, it is marked done here with the time still at -1, so
        // a caller polling isDone() does not wait forever.
        done_.store(true, std::memory_order_release);
        return;
    }
    // Started last, once the eventfd exists, because Run uses this object's members from its first
    // line.
    worker_ = std::thread([this] { Run(); });
}

Ping::Ping(std::string ip, int milliseconds, AnsweredTag) : ip_(std::move(ip)) {
    timeMs_.store(milliseconds, std::memory_order_release);
    done_.store(true, std::memory_order_release);
}

std::shared_ptr<Ping> Ping::Answered(std::string ip, int milliseconds) {
    return std::shared_ptr<Ping>(new Ping(std::move(ip), milliseconds, AnsweredTag{}));
}

Ping::~Ping() {
    // A ping made by Answered, or one whose eventfd failed, has no worker to stop.
    if (worker_.joinable()) {
        // Set before the wake-up, so a worker that leaves its wait because of the write already
        // finds its warnings muted.
        stopping_.store(true, std::memory_order_release);
        const uint64_t one = 1;
        if (::write(stopFd_, &one, sizeof one) < 0)
            engine::Logger::Error("Ping " + ip_ + ": cannot stop its worker: " + std::strerror(errno));
        worker_.join();
    }
    // Closed only after the join, as the worker may be polling this descriptor until then.
    if (stopFd_ >= 0) ::close(stopFd_);
}

void Ping::Run() {
    const Clock::time_point deadline = Clock::now() + options_.timeout;
    in_addr address{};
    int result = -1;
    if (::inet_pton(AF_INET, ip_.c_str(), &address) != 1) {
        engine::Logger::Error("Ping: '" + ip_ + "' is not a numeric IPv4 address");
    } else {
        int icmp = -1;
        if (options_.method != Method::Tcp) {
            icmp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
            // Only a caller who insisted on ICMP gets an error here; under Auto a refused socket
            // just leads on to the TCP connect.
            if (icmp < 0 && options_.method == Method::Icmp)
                engine::Logger::Error("Ping " + ip_ + ": no ICMP echo socket: " + std::strerror(errno));
        }
        if (icmp >= 0) {
            used_.store(Method::Icmp, std::memory_order_release);
            result = EchoOverIcmp(icmp, address.s_addr, deadline);
        } else if (options_.method != Method::Icmp) {
            used_.store(Method::Tcp, std::memory_order_release);
            result = ConnectOverTcp(address.s_addr, deadline);
        }
    }
    // The release store to done_ comes second, so a thread that sees isDone() true also sees this
    // time and the method used.
    timeMs_.store(result, std::memory_order_release);
    done_.store(true, std::memory_order_release);
}

int Ping::EchoOverIcmp(int socketFd, uint32_t address, Clock::time_point deadline) {
    SocketCloser closer(socketFd);
    icmphdr request{};
    request.type = ICMP_ECHO;
    // The kernel sets the identifier of a datagram echo socket and fills in the checksum.
    const uint16_t sequence = nextSequence.fetch_add(1);
    request.un.echo.sequence = htons(sequence);
    const sockaddr_in to = SocketAddress(address, 0);
    const Clock::time_point sent = Clock::now();
    if (::sendto(socketFd, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        Warn(std::string("the echo was not sent: ") + std::strerror(errno));
        return -1;
    }
    // Datagrams that don't match are dropped and the wait resumes against the same deadline, so
    // stray replies can't prolong the ping.
    while (WaitFor(socketFd, POLLIN, deadline)) {
        icmphdr reply{};
        const ssize_t got = ::recv(socketFd, &reply, sizeof reply, 0);
        // A wake-up with nothing to read, or a signal, is no failure; WaitFor decides whether time
        // is left.
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got < 0) {
            Warn(std::string("no echo: ") + std::strerror(errno));
            return -1;
        }
        if (static_cast<size_t>(got) >= sizeof reply && reply.type == ICMP_ECHOREPLY &&
            ntohs(reply.un.echo.sequence) == sequence)
            return Milliseconds(sent);
    }
    Warn("no echo in time");
    return -1;
}

int Ping::ConnectOverTcp(uint32_t address, Clock::time_point deadline) {
    const int socketFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFd < 0) {
        engine::Logger::Error("Ping " + ip_ + ": no TCP socket: " + std::strerror(errno));
        return -1;
    }
    SocketCloser closer(socketFd);
    const sockaddr_in to = SocketAddress(address, options_.tcpPort);
    const Clock::time_point sent = Clock::now();
    int error = 0;
    if (::connect(socketFd, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        error = errno;
        // A non-blocking connect normally ends up here; the socket turns writable once the
        // handshake has succeeded or failed.
        if (error == EINPROGRESS) {
            if (!WaitFor(socketFd, POLLOUT, deadline)) {
                Warn("no answer in time on TCP port " + std::to_string(options_.tcpPort));
                return -1;
            }
            // Writable alone doesn't tell success from failure. SO_ERROR gives the outcome: 0 when
            // connected, otherwise the connect's error.
            socklen_t length = sizeof error;
            if (::getsockopt(socketFd, SOL_SOCKET, SO_ERROR, &error, &length) < 0) error = errno;
        }
    }
    // A refusal took a full round trip as well, so it is timed like a connection; other errors,
    // such as an unreachable host, give -1.
    if (error != 0 && error != ECONNREFUSED) {
        Warn("TCP port " + std::to_string(options_.tcpPort) + ": " + std::strerror(error));
        return -1;
    }
    return Milliseconds(sent);
}

void Ping::Warn(const std::string& what) const {
    if (!stopping_.load(std::memory_order_acquire)) engine::Logger::Warning("Ping " + ip_ + ": " + what);
}

bool Ping::WaitFor(int socketFd, short events, Clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each pass, so a signal doesn't restart the timeout. The cast drops
        // fractions: with 0.7 ms left this is 0 and counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched[2] = {{socketFd, events, 0}, {stopFd_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        // The stop signal is looked at before the socket, so a stopped ping gives up even when its
        // answer has just arrived.
        if (ready <= 0 || watched[1].revents != 0) return false;
        // Any event counts, including POLLERR and POLLHUP, which poll reports unasked; the
        // caller's recv or getsockopt then finds the reason.
        if (watched[0].revents != 0) return true;
    }
}

}  // namespace platform
