#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// One timed round trip to a numeric IPv4 address, started when made. The blocking wait runs
// on a worker of its own, so the game polls isDone() from the main thread.
//
// An ICMP echo through an unprivileged datagram socket where the system allows it
// (net.ipv4.ping_group_range holds the process's group); otherwise a TCP connect to a port,
// where a refusal counts as an answer too: the host was there to refuse.
class Ping {
public:
    enum class Method { Auto, Icmp, Tcp };
    struct Options {
        std::chrono::milliseconds timeout{1000};  // the worker gives up after this long
        uint16_t tcpPort = 53;                    // for the TCP connect
        Method method = Method::Auto;
    };

    explicit Ping(std::string ip) : Ping(std::move(ip), Options{}) {}
    Ping(std::string ip, Options options);
    // Stops a round trip still under way and waits for its worker, which wakes at once.
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // A ping whose answer is already known, taken `milliseconds` (a recorded result).
    static std::shared_ptr<Ping> Answered(std::string ip, int milliseconds);

    const std::string& ip() const { return ip_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Whole milliseconds of the round trip once answered; -1 while running and when no
    // answer came in time.
    int time() const { return timeMs_.load(std::memory_order_acquire); }
    bool answered() const { return isDone() && time() >= 0; }
    // Icmp or Tcp once done (Auto while running).
    Method usedMethod() const { return used_.load(std::memory_order_acquire); }

private:
    struct AnsweredTag {};
    Ping(std::string ip, int milliseconds, AnsweredTag);

    void Run();
    // Each answers the round trip in milliseconds, or -1 with the reason logged.
    int EchoOverIcmp(int socketFd, uint32_t address, std::chrono::steady_clock::time_point deadline);
    int ConnectOverTcp(uint32_t address, std::chrono::steady_clock::time_point deadline);
    // Waits for `events` on the socket until the deadline; false when it passed or the ping
    // was stopped.
    bool WaitFor(int socketFd, short events, std::chrono::steady_clock::time_point deadline);
    void Warn(const std::string& what) const;

    const std::string ip_;
    const Options options_;
    int stopFd_ = -1;  // an eventfd the destructor writes to wake the worker
    std::atomic<bool> stopping_{false};  // the destructor runs: no more log lines
    std::atomic<bool> done_{false};
    std::atomic<int> timeMs_{-1};
    std::atomic<Method> used_{Method::Auto};
    std::thread worker_;
};

}  // namespace platform
