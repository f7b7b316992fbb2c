#pragma once

#include "platform/server/http_route.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

struct ContentServerOptions {
    std::filesystem::path root;  // the static site (assets/remote/)
    int port = 0;                // 0: a free port the OS picks
    // Requests larger than these are refused: 414, 431 and 413.
    size_t maxTargetBytes = 2048;
    size_t maxHeaderBytes = 8 * 1024;  // all header names and values together
    size_t maxBodyBytes = 1024 * 1024;
    size_t workers = 8;
    size_t maxConnections = 1024;
    // A request's head must be whole this long after its first byte (408 otherwise); a
    // kept-alive connection that asks nothing for idleTimeout is closed.
    std::chrono::milliseconds headTimeout{2000};
    std::chrono::milliseconds idleTimeout{5000};
};

// The game's own HTTP server, on 127.0.0.1 only. It serves a folder as a plain static site
// (GET and HEAD; no listings, nothing outside the folder, content type by extension) and
// the endpoints registered with AddRoute, which may take any method. Every request is
// logged as one line: method, path, status, bytes, milliseconds.
//
// It answers from threads of its own (platform/server/http_connection_loop.h): one waits on every
// connection, a few workers run the routes and read the files, never the main thread.
// Idle kept-alive connections and clients that send slowly hold no worker.
class ContentServer {
public:
    explicit ContentServer(ContentServerOptions options);
    // Stops and waits for the threads.
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Requests for `pathPrefix` ("/networks/mediation") and the paths below it go to
    // `route`; the longest matching prefix wins, and routes come before the static files.
    // May be called at any time, also while serving.
    void AddRoute(std::string pathPrefix, HttpRoute route);

    // Binds and starts serving; false, logged, when the port cannot be had.
    bool Start();
    // Closes every connection, kept-alive ones too, at once; a request being answered is
    // finished first.
    void Stop();
    bool running() const;

    int port() const;
    // "http://127.0.0.1:PORT"; empty before Start.
    std::string baseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
