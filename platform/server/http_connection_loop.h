#pragma once

#include "platform/server/http_request_reader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;  // Content-Length and Connection are added
    std::string body;                                          // left out of the answer to a HEAD
    bool close = false;                                        // the connection ends after it
};

struct HttpConnectionLoopOptions {
    size_t workers = 8;
    size_t maxConnections = 1024;  // when full, the longest-idle kept-alive one makes room
    HttpRequestReader::Limits limits;
    // A request's head must be whole this long after its first byte came, else 408: a
    // client trickling its headers cannot keep a connection for ever.
    std::chrono::milliseconds headTimeout{2000};
    std::chrono::milliseconds bodyTimeout{10000};   // after the head, for the body it announced
    std::chrono::milliseconds idleTimeout{5000};    // a kept-alive connection with nothing asked
    std::chrono::milliseconds writeTimeout{10000};  // an answer the client does not read
    std::string logName = "HTTP server";            // the start of its log lines
};

// An HTTP/1.1 server on one socket: a single thread waits on every connection at once
// (epoll), reads and writes them without blocking, and hands only whole requests to a pool
// of workers. A connection costs a worker only while its request is being answered, and at
// most one (its requests are answered in order), so idle kept-alive connections and
// clients that send slowly never keep the workers from anyone else.
class HttpConnectionLoop {
public:
    // Runs on a worker. The request is the handler's to keep or move from.
    using Handler = std::function<HttpReply(HttpRequest&)>;
    // True for the requests whose answer is quick and never waits (small files): the loop
    // answers them itself, sparing the two thread switches of a worker. May be empty.
    using Quick = std::function<bool(const HttpRequest&)>;

    HttpConnectionLoop(HttpConnectionLoopOptions options, Handler handler, Quick quick = {});
    ~HttpConnectionLoop();
    HttpConnectionLoop(const HttpConnectionLoop&) = delete;
    HttpConnectionLoop& operator=(const HttpConnectionLoop&) = delete;

    // Binds 127.0.0.1:`port` (0: a free one) and starts the loop's thread (the workers start
    // as requests first need them, up to `workers`); the bound port, or
    // -1 with the reason in `error`.
    int Start(int port, std::string& error);
    // Closes every connection and joins the threads; a request being answered is finished
    // first, those still waiting for a worker are dropped.
    void Stop();

private:
    struct Connection;
    static constexpr uint64_t kListenerId = 0;
    static constexpr uint64_t kWakeId = 1;
    static constexpr uint64_t kFirstConnectionId = 2;
    struct Job {
        uint64_t connection = 0;
        int fd = -1;
        bool writeAtOnce = false;  // nothing of the connection's is still waiting to go out
        HttpRequest request;
    };
    // An answer, as bytes; the worker sends what the socket takes at once, the loop the rest.
    struct Finished {
        uint64_t connection = 0;
        std::string bytes;
        size_t sent = 0;
        bool close = false;
        bool failed = false;  // the connection broke while the worker wrote
    };

    void Run();
    void Work();
    Finished Answer(Job& job);
    void Accept();
    void Read(Connection& connection);
    void Dispatch(Connection& connection);
    void TakeFinished();
    void Deliver(Connection& connection, Finished& finished);
    static std::string Serialize(const HttpReply& reply, bool head, bool http10, bool close);
    void Refuse(Connection& connection, int status);
    void Flush(Connection& connection);
    void Watch(Connection& connection);
    void Close(uint64_t id);
    void ExpireDeadlines();
    bool MakeRoom();

    HttpConnectionLoopOptions options_;
    Handler handler_;
    Quick quick_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;  // an eventfd: a worker finished, or Stop
    std::atomic<bool> stopping_{false};
    std::thread loop_;
    std::vector<std::thread> workers_;  // started by the loop's thread, joined by Stop after it

    // Only the loop's thread touches these. Ids are never reused, so an answer finished
    // for a connection closed meanwhile finds nothing.
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
    uint64_t nextId_ = kFirstConnectionId;

    std::mutex mutex_;  // guards the two queues, workersStopping_ and idleWorkers_
    std::condition_variable jobReady_;
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    bool workersStopping_ = false;
    size_t idleWorkers_ = 0;  // waiting for a job
};

}  // namespace platform
