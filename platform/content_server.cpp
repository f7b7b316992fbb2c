#include "platform/content_server.h"

#include "core/logger.h"
#include "platform/http_connection_pool.h"
#include "platform/static_site.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// When the request a worker is answering came in, for the log line.
struct RequestStart {
    const httplib::Request* request = nullptr;
    Clock::time_point at;
};
thread_local RequestStart requestStart;

// A path as it may be written into the log: control characters (a decoded %0A...) escaped,
// so that a request cannot forge log lines.
std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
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

size_t HeaderBytes(const httplib::Request& request) {
    size_t bytes = 0;
    for (const auto& [name, value] : request.headers) bytes += name.size() + value.size();
    return bytes;
}

bool Matches(const std::string& prefix, const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    return path.size() == prefix.size() || prefix.back() == '/' || path[prefix.size()] == '/';
}

}  // namespace

struct ContentServer::Impl {
    explicit Impl(ContentServerOptions o) : options(std::move(o)), site(options.root) {}

    // A copy of the route, called outside the lock, so AddRoute never waits for a slow route.
    bool RouteFor(const std::string& path, HttpRoute& route) {
        std::shared_lock lock(routesMutex);
        const std::pair<std::string, HttpRoute>* best = nullptr;
        for (const auto& entry : routes)
            if (Matches(entry.first, path) && (!best || entry.first.size() > best->first.size())) best = &entry;
        if (best) route = best->second;
        return best != nullptr;
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        HttpExchange exchange{request.method, request.path, {}, request.body};
        for (const auto& [name, value] : request.params) exchange.query.emplace(name, value);
        HttpRoute route;
        HttpAnswer answer;
        if (RouteFor(request.path, route)) {
            try {
                answer = route(exchange);
            } catch (const std::exception& error) {
                engine::Logger::Error("Content server: the route for " + Printable(request.path) + " failed: " + error.what());
                answer = HttpAnswer{500, "text/plain; charset=utf-8", "Internal Server Error\n"};
            }
        } else {
            answer = site.Serve(exchange);
            if (answer.status == 405) response.set_header("Allow", StaticSite::kAllowedMethods);
        }
        response.status = answer.status;
        response.set_content(std::move(answer.body), answer.contentType.c_str());
    }

    // Refuses what is too large before any handler runs.
    httplib::Server::HandlerResponse Screen(const httplib::Request& request, httplib::Response& response) {
        requestStart = {&request, Clock::now()};
        int status = 0;
        if (request.target.size() > options.maxTargetBytes) status = 414;
        else if (HeaderBytes(request) > options.maxHeaderBytes) status = 431;
        else if (request.method == "TRACE" || request.method == "CONNECT") status = 405;  // no handler takes them
        if (!status) return httplib::Server::HandlerResponse::Unhandled;
        if (status == 405) response.set_header("Allow", StaticSite::kAllowedMethods);
        response.status = status;
        response.set_header("Connection", "close");
        response.set_content(status == 414   ? "URI Too Long\n"
                             : status == 431 ? "Request Header Fields Too Large\n"
                                             : "Method Not Allowed\n",
                             "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    }

    void Log(const httplib::Request& request, const httplib::Response& response) {
        // The line may come after Start has moved on, so the warm-up is known by its path.
        if (request.path == kWarmUpPath && warmingUp.exchange(false)) return;
        std::string elapsed = "-";
        if (requestStart.request == &request) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - requestStart.at).count();
            char text[32];
            std::snprintf(text, sizeof(text), "%.1f", ms);
            elapsed = text;
        }
        const size_t bytes = request.method == "HEAD" ? 0 : response.body.size();
        engine::Logger::Info("Content server: " + Printable(request.method) + " " + Printable(request.path) + " " +
                             std::to_string(response.status) + " " + std::to_string(bytes) + " bytes " + elapsed + " ms");
    }

    ContentServerOptions options;
    StaticSite site;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> port{0};
    static constexpr const char* kWarmUpPath = "/.warm-up";  // a hidden segment: 403, never a file
    std::atomic<bool> warmingUp{false};  // its request is not logged
    std::shared_mutex routesMutex;
    std::vector<std::pair<std::string, HttpRoute>> routes;
};

ContentServer::ContentServer(ContentServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    Impl& impl = *impl_;
    const size_t workers = impl.options.workers;
    impl.server.new_task_queue = [workers] { return new HttpConnectionPool(workers); };
    impl.server.set_payload_max_length(impl.options.maxBodyBytes);
    // httplib's default also sets SO_REUSEPORT, which would let a second server (of any
    // program of this user) share the port and take some of its connections.
    // An answer's head and body go out in separate writes: without this, Nagle's algorithm
    // holds the body back until the client's delayed acknowledgement, some 40 ms a request.
    impl.server.set_tcp_nodelay(true);
    impl.server.set_socket_options([](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    impl.server.set_pre_routing_handler([&impl](const httplib::Request& request, httplib::Response& response) {
        return impl.Screen(request, response);
    });
    auto answer = [&impl](const httplib::Request& request, httplib::Response& response) { impl.Answer(request, response); };
    // Every method reaches Answer: routes take what they like, the static site says 405.
    impl.server.Get(".*", answer);
    impl.server.Post(".*", answer);
    impl.server.Put(".*", answer);
    impl.server.Patch(".*", answer);
    impl.server.Delete(".*", answer);
    impl.server.Options(".*", answer);
    impl.server.set_logger([&impl](const httplib::Request& request, const httplib::Response& response) {
        impl.Log(request, response);
    });
}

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
    if (impl.thread.joinable()) return true;
    // A client that hangs up mid-answer must cost an EPIPE, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    const int wanted = impl.options.port;
    const int bound = wanted > 0 ? (impl.server.bind_to_port("127.0.0.1", wanted) ? wanted : -1)
                                 : impl.server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        engine::Logger::Error("Content server: cannot listen on 127.0.0.1:" + std::to_string(wanted) +
                              (wanted > 0 ? " (is the port in use?)" : ""));
        return false;
    }
    impl.port = bound;
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // stop() does nothing before the accept loop runs, so wait for it.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!impl.server.is_running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl.warmingUp = true;
    HttpConnectionPool::WarmUp(bound, Impl::kWarmUpPath);
    engine::Logger::Info("Content server: serving " + impl.options.root.string() + " on " + baseUrl());
    return true;
}

void ContentServer::Stop() {
    Impl& impl = *impl_;
    if (!impl.thread.joinable()) return;
    impl.server.stop();
    impl.thread.join();
    impl.port = 0;
    engine::Logger::Info("Content server: stopped");
}

bool ContentServer::running() const { return impl_->thread.joinable(); }

int ContentServer::port() const { return impl_->port; }

std::string ContentServer::baseUrl() const {
    const int port = impl_->port;
    return port > 0 ? "http://127.0.0.1:" + std::to_string(port) : std::string();
}

}  // namespace platform
