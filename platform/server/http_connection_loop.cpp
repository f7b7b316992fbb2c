#include "platform/server/http_connection_loop.h"

#include "core/system/logger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often the deadlines are looked at, and so how late a timed-out connection may close.
constexpr std::chrono::milliseconds kSweepEvery{50};
// A connection closed after an answer still reads what the client was sending, so that
// closing with unread bytes does not reset the connection before the answer is read.
constexpr std::chrono::milliseconds kLingerFor{1000};
constexpr size_t kReadChunk = 64 * 1024;

const char* ReasonOf(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return status < 300 ? "OK" : status < 500 ? "Client Error" : "Server Error";
    }
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

struct HttpConnectionLoop::Connection {
    enum class Phase {
        Reading,   // waiting for (the rest of) a request
        Working,   // a worker answers it; nothing more is read meanwhile
        Writing,   // the answer is going out
        Lingering  // answered and half-closed; what still comes is read and dropped
    };
    int fd = -1;
    uint64_t id = 0;
    Phase phase = Phase::Reading;
    std::string in;
    std::string out;
    size_t sent = 0;
    bool requestStarted = false;  // bytes of the next request have come
    size_t scanned = 0;           // bytes of `in` known to hold no end of a head
    size_t lineStart = 0;         // where the head's line still coming starts
    bool headRead = false;
    bool continueSent = false;
    bool closeAfterWrite = false;
    bool peerClosed = false;  // the client shut its side: nothing more will come
    bool watched = false;  // in the epoll set
    uint32_t events = 0;   // what it asks for there
    Clock::time_point deadline;
};

HttpConnectionLoop::HttpConnectionLoop(HttpConnectionLoopOptions options, Handler handler, Quick quick)
    : options_(std::move(options)), handler_(std::move(handler)), quick_(std::move(quick)) {}

HttpConnectionLoop::~HttpConnectionLoop() { Stop(); }

int HttpConnectionLoop::Start(int port, std::string& error) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        error = Errno("socket");
        return -1;
    }
    // Not SO_REUSEPORT: that would let a second server of this user share the port.
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener_, 1024) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = Errno("bind");
        ::close(listener_);
        listener_ = -1;
        return -1;
    }
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event listen{EPOLLIN, {.u64 = kListenerId}};
    epoll_event wake{EPOLLIN, {.u64 = kWakeId}};
    if (epoll_ < 0 || wake_ < 0 || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen) != 0 ||
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wake) != 0) {
        error = Errno("epoll");
        for (int* fd : {&listener_, &epoll_, &wake_})
            if (*fd >= 0) ::close(std::exchange(*fd, -1));
        return -1;
    }
    stopping_ = false;
    workersStopping_ = false;
    // Workers start when requests first need them (Dispatch): a server answering only
    // static files, as the game's own mostly does, never starts one, and starting the
    // server does not hold up the first frame.
    loop_ = std::thread([this] { Run(); });
    return ntohs(address.sin_port);
}

void HttpConnectionLoop::Stop() {
    if (!loop_.joinable()) return;
    stopping_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof(one));
    loop_.join();
    {
        std::lock_guard lock(mutex_);
        workersStopping_ = true;
        jobs_.clear();
    }
    jobReady_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    finished_.clear();
    // Only now: a worker may have been writing to one of them.
    for (auto& [id, connection] : connections_) ::close(connection->fd);
    connections_.clear();
    for (int* fd : {&listener_, &epoll_, &wake_})
        if (*fd >= 0) ::close(std::exchange(*fd, -1));
}

void HttpConnectionLoop::Run() {
    epoll_event events[256];
    auto nextSweep = Clock::now() + kSweepEvery;
    while (!stopping_) {
        const int ready = ::epoll_wait(epoll_, events, 256, static_cast<int>(kSweepEvery.count()));
        if (ready < 0 && errno != EINTR) {
            engine::Logger::Error(options_.logName + ": " + Errno("epoll_wait"));
            break;
        }
        for (int i = 0; i < ready && !stopping_; ++i) {
            const uint64_t id = events[i].data.u64;
            if (id == kListenerId) {
                Accept();
                continue;
            }
            if (id == kWakeId) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = ::read(wake_, &count, sizeof(count));
                TakeFinished();
                continue;
            }
            auto found = connections_.find(id);
            if (found == connections_.end()) continue;
            Connection& connection = *found->second;
            if (events[i].events & EPOLLOUT) Flush(connection);
            if (!connections_.count(id)) continue;
            if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Read(connection);
        }
        if (Clock::now() >= nextSweep) {
            ExpireDeadlines();
            nextSweep = Clock::now() + kSweepEvery;
        }
    }
}

void HttpConnectionLoop::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idleWorkers_;
        jobReady_.wait(lock, [this] { return workersStopping_ || !jobs_.empty(); });
        --idleWorkers_;
        if (workersStopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Finished finished = Answer(job);
        lock.lock();
        // The loop takes the whole queue when woken: only the first answer of a batch wakes it.
        const bool wake = finished_.empty();
        finished_.push_back(std::move(finished));
        if (!wake) continue;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof(one));
    }
}

HttpConnectionLoop::Finished HttpConnectionLoop::Answer(Job& job) {
    const bool head = job.request.method == "HEAD";
    const bool http10 = job.request.http10;
    const bool keepAlive = job.request.keepAlive;
    HttpReply reply = handler_(job.request);
    Finished finished{job.connection, {}, 0, reply.close || !keepAlive || stopping_, false};
    finished.bytes = Serialize(reply, head, http10, finished.close);
    // Sent by whoever answered, so that no other thread has to wake for it. The loop neither
    // writes to nor closes a connection while a worker answers it.
    while (job.writeAtOnce && finished.sent < finished.bytes.size()) {
        const ssize_t wrote = ::send(job.fd, finished.bytes.data() + finished.sent, finished.bytes.size() - finished.sent,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote > 0) {
            finished.sent += static_cast<size_t>(wrote);
            continue;
        }
        finished.failed = !(wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
        break;
    }
    return finished;
}

void HttpConnectionLoop::Accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                engine::Logger::Warning(options_.logName + ": " + Errno("accept"));
            return;
        }
        if (connections_.size() >= options_.maxConnections && !MakeRoom()) {
            ::close(fd);  // every connection is busy with a request: this one is refused
            continue;
        }
        // An answer's head and body may go out in separate writes: without this, Nagle's
        // algorithm holds the second back until the client's delayed acknowledgement.
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->id = nextId_++;
        connection->deadline = Clock::now() + options_.idleTimeout;
        Connection& added = *connection;
        connections_.emplace(added.id, std::move(connection));
        Watch(added);
    }
}

bool HttpConnectionLoop::MakeRoom() {
    Connection* oldest = nullptr;
    for (auto& [id, connection] : connections_)
        if (connection->phase == Connection::Phase::Reading && !connection->requestStarted &&
            (!oldest || connection->deadline < oldest->deadline))
            oldest = connection.get();
    if (!oldest) return false;
    Close(oldest->id);
    return true;
}

void HttpConnectionLoop::Read(Connection& connection) {
    const uint64_t id = connection.id;
    char buffer[kReadChunk];
    bool ended = false;
    bool failed = false;
    // A few chunks at most per turn, so that one fast sender does not hold up the others.
    for (int turn = 0; turn < 4; ++turn) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof(buffer), 0);
        if (got > 0) {
            if (connection.phase != Connection::Phase::Lingering) connection.in.append(buffer, static_cast<size_t>(got));
            if (static_cast<size_t>(got) < sizeof(buffer)) break;
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        (got == 0 ? ended : failed) = true;
        break;
    }
    // A client that has sent all it will (shut its side) still gets the answer it waits for.
    // A connection a worker is answering is closed once the answer comes back, never before:
    // its socket number could meanwhile be another's.
    const bool answering = connection.phase == Connection::Phase::Working;
    if ((failed || ended) && !answering && !(ended && connection.phase == Connection::Phase::Writing)) {
        Close(id);
        return;
    }
    if (ended || failed) {
        connection.peerClosed = true;
        if (answering) {
            // Out of the epoll set meanwhile: a hung-up socket would be reported at every turn.
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
            connection.watched = false;
            return;
        }
    }
    if (connection.phase == Connection::Phase::Reading) Dispatch(connection);
    else Watch(connection);
}

void HttpConnectionLoop::Dispatch(Connection& connection) {
    const auto now = Clock::now();
    if (connection.in.empty()) {
        connection.requestStarted = false;
        connection.deadline = now + options_.idleTimeout;
        return;
    }
    if (!connection.requestStarted) {
        connection.requestStarted = true;
        connection.headRead = false;
        connection.continueSent = false;
        connection.scanned = 0;
        connection.lineStart = 0;
        connection.deadline = now + options_.headTimeout;
    }
    // A head sent a byte at a time is looked through once, not once a byte.
    if (!connection.headRead) {
        const std::string& in = connection.in;
        const size_t from = connection.scanned > 3 ? connection.scanned - 3 : 0;
        if (in.find("\r\n\r\n", from) == std::string::npos && in.size() <= options_.limits.maxHeadBytes) {
            for (size_t at = in.find("\r\n", from); at != std::string::npos; at = in.find("\r\n", at + 2))
                connection.lineStart = at + 2;
            connection.scanned = in.size();
            // A line past its limit is refused now, not when the whole head is too long.
            if (connection.lineStart == 0 || in.size() - connection.lineStart <= options_.limits.maxLineBytes) return;
        }
    }
    HttpRequestReader::Result result = HttpRequestReader::Read(connection.in, options_.limits);
    switch (result.state) {
    case HttpRequestReader::State::NeedMore:
        return;
    case HttpRequestReader::State::HeadRead:
        if (!connection.headRead) {
            connection.headRead = true;
            connection.deadline = now + options_.bodyTimeout;
        }
        if (result.request.expectsContinue && !connection.continueSent) {
            connection.continueSent = true;
            connection.out += "HTTP/1.1 100 Continue\r\n\r\n";
            Flush(connection);
        }
        return;
    case HttpRequestReader::State::Refused:
        Refuse(connection, result.status);
        return;
    case HttpRequestReader::State::Ready:
        break;
    }
    connection.in.erase(0, result.consumed);
    connection.requestStarted = false;
    Job job{connection.id, connection.fd, connection.out.empty(), std::move(result.request)};
    if (quick_ && quick_(job.request)) {
        Finished finished = Answer(job);
        Deliver(connection, finished);
        return;
    }
    connection.phase = Connection::Phase::Working;
    Watch(connection);
    bool moreThanIdle = false;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        moreThanIdle = jobs_.size() > idleWorkers_;
    }
    if (moreThanIdle && workers_.size() < std::max<size_t>(1, options_.workers)) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error& failure) {
            // The workers there are answer it; with none, it waits for the next one started.
            engine::Logger::Error(std::string("Content server: cannot start a worker: ") + failure.what());
        }
    }
    jobReady_.notify_one();
}

void HttpConnectionLoop::TakeFinished() {
    std::deque<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (Finished& answer : finished) {
        auto found = connections_.find(answer.connection);
        if (found != connections_.end()) Deliver(*found->second, answer);
    }
}

std::string HttpConnectionLoop::Serialize(const HttpReply& reply, bool head, bool http10, bool close) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (close) out += "Connection: close\r\n";
    else if (http10) out += "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!head) out += reply.body;
    return out;
}

void HttpConnectionLoop::Deliver(Connection& connection, Finished& finished) {
    if (finished.failed) {
        Close(connection.id);
        return;
    }
    if (connection.sent < connection.out.size()) {
        // Behind what is still going out (a "100 Continue"): the worker sent nothing of it.
        connection.out.erase(0, connection.sent);
        connection.out += finished.bytes.substr(finished.sent);
        connection.sent = 0;
    } else {
        connection.out = std::move(finished.bytes);
        connection.sent = finished.sent;
    }
    connection.closeAfterWrite = finished.close || connection.peerClosed;
    connection.phase = Connection::Phase::Writing;
    connection.deadline = Clock::now() + options_.writeTimeout;
    Flush(connection);
}

void HttpConnectionLoop::Refuse(Connection& connection, int status) {
    engine::Logger::Warning(options_.logName + ": a request refused with " + std::to_string(status));
    HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
    reply.body = std::string(ReasonOf(status)) + "\n";
    Finished refusal{connection.id, Serialize(reply, false, false, true), 0, true, false};
    connection.in.clear();
    Deliver(connection, refusal);
}

void HttpConnectionLoop::Flush(Connection& connection) {
    while (connection.sent < connection.out.size()) {
        const ssize_t wrote = ::send(connection.fd, connection.out.data() + connection.sent,
                                     connection.out.size() - connection.sent, MSG_NOSIGNAL);
        if (wrote > 0) {
            connection.sent += static_cast<size_t>(wrote);
            continue;
        }
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            Watch(connection);
            return;
        }
        Close(connection.id);
        return;
    }
    connection.out.clear();
    connection.sent = 0;
    if (connection.phase != Connection::Phase::Writing) {
        Watch(connection);
        return;
    }
    if (connection.closeAfterWrite && connection.peerClosed) {
        Close(connection.id);
        return;
    }
    if (connection.closeAfterWrite) {
        ::shutdown(connection.fd, SHUT_WR);
        connection.phase = Connection::Phase::Lingering;
        connection.deadline = Clock::now() + kLingerFor;
        Watch(connection);
        return;
    }
    connection.phase = Connection::Phase::Reading;
    Watch(connection);
    Dispatch(connection);  // a request sent behind the last one is answered next
}

void HttpConnectionLoop::Watch(Connection& connection) {
    // A connection being answered is still read (what it sends next waits in its buffer,
    // answered in turn), up to the size of one request; that also saves changing the epoll
    // set twice a request.
    uint32_t wanted = 0;
    if (connection.phase != Connection::Phase::Writing && !connection.peerClosed &&
        connection.in.size() <= options_.limits.maxHeadBytes + options_.limits.maxBodyBytes)
        wanted |= EPOLLIN;
    if (connection.sent < connection.out.size()) wanted |= EPOLLOUT;
    if (connection.watched && wanted == connection.events) return;
    epoll_event event{wanted, {.u64 = connection.id}};
    if (::epoll_ctl(epoll_, connection.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.fd, &event) != 0) {
        // Left to its deadline, which closes it.
        engine::Logger::Warning(options_.logName + ": " + Errno("epoll_ctl"));
        return;
    }
    connection.watched = true;
    connection.events = wanted;
}

void HttpConnectionLoop::Close(uint64_t id) {
    auto found = connections_.find(id);
    if (found == connections_.end()) return;
    ::close(found->second->fd);  // also takes it out of the epoll set
    connections_.erase(found);
}

void HttpConnectionLoop::ExpireDeadlines() {
    const auto now = Clock::now();
    std::vector<uint64_t> expired;
    for (auto& [id, connection] : connections_)
        if (connection->phase != Connection::Phase::Working && now >= connection->deadline) expired.push_back(id);
    for (uint64_t id : expired) {
        Connection& connection = *connections_.at(id);
        if (connection.phase == Connection::Phase::Reading && connection.requestStarted && connection.out.empty())
            Refuse(connection, 408);  // the request came too slowly: said so, then closed
        else
            Close(id);
    }
}

}  // namespace platform
