/*
 * Answers local HTTP requests from registered routes or, where none matches, from a static folder.
 * Start gives an HttpConnectionLoop two callbacks: one decides whether a request is answered on
 * the loop's own thread or by a worker, the other is Handle, which screens, answers and logs it.
 * Handle can therefore run on several threads at once, and the route list sits behind a shared
 * mutex. The loop pointer is not guarded, so Start, Stop and running() must not overlap.
 */
#include "platform/server/content_server.h"

#include "core/system/logger.h"
#include "platform/server/http_connection_loop.h"
#include "platform/server/static_site.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A path as it may be written into the log: control characters (a decoded %0A...) escaped,
// so that a request cannot forge log lines.
std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : text) {
        // The backslash is escaped too, which keeps a literal "\x0A" in a path distinct from an
        // escaped newline.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Matches whole path segments: "/ads" takes "/ads" and "/ads/x" but not "/adsx", while "/ads/"
// does not take "/ads". The prefix must not be empty, because of back(); AddRoute sees to that.
bool Matches(const std::string& prefix, const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    return path.size() == prefix.size() || prefix.back() == '/' || path[prefix.size()] == '/';
}

// Request line and the separators of the headers, beyond the limits on target and headers:
// a head larger than all of it together is refused before it is parsed.
constexpr size_t kHeadSlack = 4096;

}  // namespace

struct ContentServer::Impl {
    explicit Impl(ContentServerOptions o) : options(std::move(o)), site(options.root) {}

    // A copy of the route, called outside the lock, so AddRoute never waits for a slow route.
    bool RouteFor(const std::string& path, HttpRoute& route) {
        std::shared_lock lock(routesMutex);
        const std::pair<std::string, HttpRoute>* best = nullptr;
        // Only a strictly longer prefix replaces the best one, so of two equal prefixes the one
        // added first wins.
        for (const auto& entry : routes)
            if (Matches(entry.first, path) && (!best || entry.first.size() > best->first.size())) best = &entry;
        // Copied while the lock is held: best points into the vector, which AddRoute may
        // reallocate.
        if (best) route = best->second;
        return best != nullptr;
    }

    // Refuses what is too large before any route runs: 414, 431, or 405 for the methods no
    // route or file takes. 0 when the request may go on.
    int Screen(const HttpRequest& request) const {
        if (request.target.size() > options.maxTargetBytes) return 414;
        if (request.HeaderBytes() > options.maxHeaderBytes) return 431;
        if (request.method == "TRACE" || request.method == "CONNECT") return 405;
        return 0;
    }

    HttpReply Handle(HttpRequest& request) {
        const auto started = Clock::now();
        HttpReply reply;
        HttpAnswer answer;
        if (const int refused = Screen(request)) {
            answer = HttpAnswer{refused, "text/plain; charset=utf-8",
                                refused == 414   ? "URI Too Long\n"
                                : refused == 431 ? "Request Header Fields Too Large\n"
                                                 : "Method Not Allowed\n"};
            // Makes the loop send "Connection: close" and end the connection after this answer.
            reply.close = true;
        } else {
            // Query and body are moved out of the request; method and path are not, since the
            // lookup and Log still read them.
            HttpExchange exchange{request.method, request.path, std::move(request.query), std::move(request.body)};
            HttpRoute route;
            if (RouteFor(request.path, route)) {
                // The threads that call Handle catch nothing themselves, so an exception leaving
                // it would end the process. The details go to the log, and the client sees only a
                // plain 500.
                try {
                    answer = route(exchange);
                } catch (const std::exception& error) {
                    engine::Logger::Error("Content server: the route for " + Printable(request.path) + " failed: " + error.what());
                    answer = HttpAnswer{500, "text/plain; charset=utf-8", "Internal Server Error\n"};
                }
            } else {
                answer = site.Serve(exchange);
            }
        }
        // HTTP requires Allow on a 405, so it is added here for whichever branch set the status.
        if (answer.status == 405) reply.headers.emplace_back("Allow", StaticSite::kAllowedMethods);
        reply.status = answer.status;
        reply.headers.emplace_back("Content-Type", std::move(answer.contentType));
        reply.body = std::move(answer.body);
        // Comes after status and body are filled in, as Log reads both. The time covers making the
        // answer, not sending what is left of it.
        Log(request, reply, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        return reply;
    }

    static void Log(const HttpRequest& request, const HttpReply& reply, double ms) {
        char elapsed[32];
        std::snprintf(elapsed, sizeof(elapsed), "%.1f", ms);
        // The loop leaves the body out of a HEAD answer but still counts it in Content-Length.
        const size_t bytes = request.method == "HEAD" ? 0 : reply.body.size();
        engine::Logger::Info("Content server: " + Printable(request.method) + " " + Printable(request.path) + " " +
                             std::to_string(reply.status) + " " + std::to_string(bytes) + " bytes " + elapsed + " ms");
    }

    // Must stay declared before site: members are initialised in this order, and site is built
    // from options.root.
    ContentServerOptions options;
    StaticSite site;
    // Set only while the server runs; running() and the early returns of Start and Stop go by it.
    std::unique_ptr<HttpConnectionLoop> loop;
    std::atomic<int> port{0};
    std::shared_mutex routesMutex;
    std::vector<std::pair<std::string, HttpRoute>> routes;
};

ContentServer::ContentServer(ContentServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The threads must end before the members go: routes and its mutex would be destroyed ahead of the
// loop that still uses them.
ContentServer::~ContentServer() { Stop(); }

void ContentServer::AddRoute(std::string pathPrefix, HttpRoute route) {
    if (pathPrefix.empty() || pathPrefix.front() != '/' || !route) {
        engine::Logger::Error("Content server: a route needs a path starting with / and a handler; '" +
                              Printable(pathPrefix) + "' ignored");
        return;
    }
    std::unique_lock lock(impl_->routesMutex);
    impl_->routes.emplace_back(std::move(pathPrefix), std::move(route));
}

bool ContentServer::Start() {
    Impl& impl = *impl_;
    if (impl.loop) return true;
    HttpConnectionLoopOptions loopOptions;
    loopOptions.workers = impl.options.workers;
    loopOptions.maxConnections = impl.options.maxConnections;
    loopOptions.limits.maxBodyBytes = impl.options.maxBodyBytes;
    // Target and headers share this one limit, with the defaults 2048 + 8192 + 4096 = 14336 bytes.
    // A target of 3000 bytes can fit it, which is why Screen checks each part again.
    loopOptions.limits.maxHeadBytes = impl.options.maxTargetBytes + impl.options.maxHeaderBytes + kHeadSlack;
    loopOptions.limits.maxLineBytes = impl.options.maxHeaderBytes;
    loopOptions.headTimeout = impl.options.headTimeout;
    loopOptions.idleTimeout = impl.options.idleTimeout;
    loopOptions.logName = "Content server";
    // The static files are read and answered by the loop itself; routes go to the workers.
    auto quick = [&impl](const HttpRequest& request) {
        // Only whether a route exists matters here; the copy is dropped and Handle looks it up
        // again.
        HttpRoute route;
        return (request.method == "GET" || request.method == "HEAD") && !impl.RouteFor(request.path, route);
    };
    auto loop = std::make_unique<HttpConnectionLoop>(
        loopOptions, [&impl](HttpRequest& request) { return impl.Handle(request); }, quick);
    const int wanted = impl.options.port;
    std::string error;
    const int bound = loop->Start(wanted, error);
    // On failure the new loop is dropped and impl.loop stays null, so Start can be tried again.
    if (bound <= 0) {
        engine::Logger::Error("Content server: cannot listen on 127.0.0.1:" + std::to_string(wanted) +
                              (wanted > 0 ? " (is the port in use?)" : "") + ": " + error);
        return false;
    }
    impl.loop = std::move(loop);
    // The port really bound, which differs from the wanted one when that is 0. Set before the log
    // line, whose baseUrl() reads it.
    impl.port = bound;
    engine::Logger::Info("Content server: serving " + impl.options.root.string() + " on " + baseUrl());
    return true;
}

void ContentServer::Stop() {
    Impl& impl = *impl_;
    if (!impl.loop) return;
    // Joins the loop thread and the workers, so it must not be called from a route: that thread
    // would wait for itself.
    impl.loop->Stop();
    impl.loop.reset();
    impl.port = 0;
    engine::Logger::Info("Content server: stopped");
}

bool ContentServer::running() const { return impl_->loop != nullptr; }

int ContentServer::port() const { return impl_->port; }

std::string ContentServer::baseUrl() const {
    // Read once, so that a Stop in between cannot put port 0 into the URL.
    const int port = impl_->port;
    return port > 0 ? "http://127.0.0.1:" + std::to_string(port) : std::string();
}

}  // namespace platform
