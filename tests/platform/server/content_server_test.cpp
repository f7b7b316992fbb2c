/*
 * Runs a ContentServer on loopback over a site built in a temporary folder, and checks what it
 * serves, what it refuses and how it shares its workers among connections. SetUp builds the site,
 * Serve starts a server on it, and TearDown stops the server before deleting the folder. Ordinary
 * requests go through an httplib client, while those whose exact bytes or timing matter go through
 * plain sockets. Where a test has to hold workers busy, its route waits on a condition variable
 * until the test releases it, and both sides share counters under a mutex.
 */
#include "platform/server/content_server.h"

#include "core/system/logger.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Text of the files that lie outside the site; the answers to attempts at reaching them are
// searched for it.
constexpr const char* kSecret = "the secret outside the site";

// Creates missing parent folders first, so SetUp can name files in folders that do not exist yet.
// The file is closed by the time this returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

struct RawAnswer {
    // Stays 0 when the connection fails or the answer does not begin with "HTTP/1.1 ", so a
    // missing answer cannot pass for an expected status.
    int status = 0;
    std::string text;  // status line, headers and body as received
};

// Sends `request` as written, byte for byte (no client normalises the path), and reads
// the answer until the server closes (the request says "Connection: close").
RawAnswer SendRaw(int port, const std::string& request) {
    RawAnswer answer;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return answer;
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    // Ends when the server closes (0) or on an error (negative). There is no time limit, so the
    // request itself must make the server close.
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;) answer.text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    // "HTTP/1.1 " is 9 characters long, so the three digits of the status start at index 9:
    // "HTTP/1.1 404" gives 404.
    if (answer.text.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::stoi(answer.text.substr(9, 3));
    return answer;
}

// The "Connection: close" header is what lets the read in SendRaw come to an end.
RawAnswer RawGet(int port, const std::string& target) {
    return SendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// A connection of the test's own, left open for as long as the test likes.
class RawConnection {
public:
    // A failed connect does not throw; the test has to ask connected(). The socket belongs to this
    // object and is closed with it.
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    // Not copyable: two objects with one descriptor would close it twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    // False also when just part of the bytes was taken. MSG_NOSIGNAL makes a write to a connection
    // the server has ended return an error; without it the SIGPIPE signal would end the whole test
    // process.
    bool Send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    // What has come by now, without waiting; `closed` once the server has ended it.
    std::string Received(bool* closed = nullptr) {
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got > 0) {
                text.append(buffer, static_cast<size_t>(got));
                continue;
            }
            // 0 means the server ended the connection in order. EAGAIN or EWOULDBLOCK means that
            // it is open with nothing to read yet; any other error, such as a reset, counts as
            // closed too.
            if (closed) *closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            return text;
        }
    }
    // Everything until the server closes, waiting at most `limit`.
    std::string ReadUntilClosed(std::chrono::milliseconds limit) {
        // Splits the limit into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs. The
        // limit holds for each recv on its own, so it starts afresh whenever bytes arrive. It
        // stays set on the socket, but Received does not wait and is not affected.
        timeval timeout{static_cast<time_t>(limit.count() / 1000), static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = ::recv(fd_, buffer, sizeof(buffer), 0)) > 0;) text.append(buffer, static_cast<size_t>(got));
        return text;
    }

private:
    int fd_;
    bool connected_ = false;
};

// A site with files of several kinds, a folder without an index, a hidden file, and a file
// and a folder outside it that symbolic links inside point at.
class ContentServerThreads : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep the folders of tests running side by side apart; whatever
        // an earlier run left under the same name is removed first.
        base_ = fs::temp_directory_path() / ("content-server-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        site_ = base_ / "site";
        Write(site_ / "ads_config.json", "{\"AdIds\":[]}");
        Write(site_ / "notes.txt", "plain words");
        // The extension is in capitals on purpose: the file must still be served as image/png.
        Write(site_ / "icons" / "bus.PNG", std::string("\x89PNG\r\n\x1a\n", 8));
        Write(site_ / "data.bin", "bytes");
        Write(site_ / "promo" / "index.html", "<p>promo</p>");
        Write(site_ / "empty" / "keep.txt", "x");
        Write(site_ / ".hidden", "hidden");
        Write(base_ / "secret.txt", kSecret);
        Write(base_ / "outside" / "secret.txt", kSecret);
        fs::create_symlink(base_ / "secret.txt", site_ / "leak.txt");
        fs::create_symlink(base_ / "outside", site_ / "leakdir");
        fs::create_symlink(site_ / "notes.txt", site_ / "alias.txt");  // a link that stays inside is served
    }
    void TearDown() override {
        // The server goes first, so that no request is being served from the folder while it is
        // deleted.
        server_.reset();
        fs::remove_all(base_);
    }

    // Sets the root to the test's site whatever the caller's options hold, and leaves the other
    // options as given. The server is kept in the fixture, so the reference is good until TearDown
    // or another call to Serve, which replaces it. Tests read the port from the server afterwards.
    ContentServer& Serve(ContentServerOptions options = {}) {
        options.root = site_;
        server_ = std::make_unique<ContentServer>(options);
        EXPECT_TRUE(server_->Start());
        return *server_;
    }
    // Each call gives a new client with a connection of its own; a test that wants to reuse a
    // connection has to keep the client.
    httplib::Client Client() { return httplib::Client("127.0.0.1", server_->port()); }

    // Outlives the server (stopped in TearDown), whose threads write into it.
    engine::LogCapture log;
    fs::path base_;
    fs::path site_;
    std::unique_ptr<ContentServer> server_;
};

TEST_F(ContentServerThreads, ServesTheSiteOnLoopbackWithContentTypesByExtension) {
    ContentServer& server = Serve();
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()));
    struct Case {
        const char* path;
        const char* type;
        std::string body;
    };
    // Beyond plain files, the cases cover an extension without a type of its own (.bin, sent as
    // octet-stream), a folder answered with its index.html, and a query string that must not
    // become part of the file name.
    const Case cases[] = {
        {"/ads_config.json", "application/json", "{\"AdIds\":[]}"},
        {"/notes.txt", "text/plain; charset=utf-8", "plain words"},
        {"/icons/bus.PNG", "image/png", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"/data.bin", "application/octet-stream", "bytes"},
        {"/promo/", "text/html; charset=utf-8", "<p>promo</p>"},
        {"/alias.txt", "text/plain; charset=utf-8", "plain words"},
        {"/ads_config.json?t=1766640000", "application/json", "{\"AdIds\":[]}"},
    };
    auto client = Client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto answer = client.Get(c.path);
        // The result is false when no answer came at all, and there is then no response to look
        // into; hence ASSERT, which leaves the test, before the checks that follow.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(answer->body, c.body);
    }
}

TEST_F(ContentServerThreads, HeadAnswersTheHeadersOfGetWithoutTheBody) {
    Serve();
    auto answer = Client().Head("/notes.txt");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The length of "plain words": HEAD has to announce the size that GET would send although no
    // body follows.
    EXPECT_EQ(answer->get_header_value("Content-Length"), "11");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_TRUE(answer->body.empty());
}

TEST_F(ContentServerThreads, OtherMethodsOnTheSiteAreRefusedWithTheAllowedOnes) {
    Serve();
    auto client = Client();
    const httplib::Result answers[] = {
        client.Post("/notes.txt", "x", "text/plain"),
        client.Put("/notes.txt", "x", "text/plain"),
        client.Delete("/notes.txt"),
        client.Options("/notes.txt"),
    };
    for (const auto& answer : answers) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 405);
        EXPECT_EQ(answer->get_header_value("Allow"), "GET, HEAD");
    }
    // Sent by hand, as the httplib client has no call of its own for TRACE.
    RawAnswer trace = SendRaw(server_->port(), "TRACE /notes.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(trace.status, 405);
    EXPECT_NE(trace.text.find("Allow: GET, HEAD"), std::string::npos);
    // Reads the file from disk: the refused PUT and DELETE must not have touched it either.
    std::ifstream still(site_ / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "plain words");
}

TEST_F(ContentServerThreads, NothingOutsideTheFolderCanBeReached) {
    ContentServer& server = Serve();
    const std::string absolute = (base_ / "secret.txt").string();
    struct Case {
        const char* target;
        int status;
    };
    // Paths are judged after decoding, so `%2e` counts as a dot, `%2f` as a slash and `%5c` as a
    // backslash that separates segments too. A parent or hidden segment gives 403. The others give
    // 404, because they are looked up inside the site and nothing may be served there:
    // "//etc/passwd" means etc/passwd under the site. A link leading out gets the same 404 as a
    // missing file.
    const Case cases[] = {
        {"/../secret.txt", 403},
        {"/%2e%2e/secret.txt", 403},
        {"/icons/%2E%2E/%2e%2e/secret.txt", 403},
        {"/..%2fsecret.txt", 403},
        {"/icons/..%5c..%5csecret.txt", 403},
        {"/.hidden", 403},
        {"//etc/passwd", 404},
        {"/%2Fetc%2Fpasswd", 404},
        {absolute.c_str(), 404},  // an absolute path is read inside the site
        {"/leak.txt", 404},                       // a symbolic link out of the site
        {"/leakdir/secret.txt", 404},
        {"/missing.json", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        RawAnswer answer = RawGet(server.port(), c.target);
        EXPECT_EQ(answer.status, c.status);
        // The status alone would not show a refusal that still carried the file's text, so the
        // whole answer is searched.
        EXPECT_EQ(answer.text.find(kSecret), std::string::npos);
    }
}

TEST_F(ContentServerThreads, FoldersAreNeverListed) {
    Serve();
    auto client = Client();
    // None of these folders has an index.html; /empty is asked for both with and without the
    // closing slash. The checks below look for the names of files that a listing would contain.
    for (const char* path : {"/", "/empty", "/empty/", "/icons/"}) {
        SCOPED_TRACE(path);
        auto answer = client.Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        EXPECT_EQ(answer->body.find("keep.txt"), std::string::npos);
        EXPECT_EQ(answer->body.find("bus.PNG"), std::string::npos);
    }
}

TEST_F(ContentServerThreads, OversizedRequestsAreRefused) {
    ContentServerOptions options;
    // The limits are set low so that small requests pass them. The target of 301 bytes is over 256
    // and gives 414. Two headers of 600 bytes each would fit alone, but together they exceed 1024
    // and give 431. A body of 5000 bytes is over 1000 and gives 413.
    options.maxTargetBytes = 256;
    options.maxHeaderBytes = 1024;
    options.maxBodyBytes = 1000;
    ContentServer& server = Serve(options);
    // Must stay false: a body that is too large is refused before the route gets to see it.
    bool routeCalled = false;
    server.AddRoute("/collect", [&](const HttpExchange&) {
        routeCalled = true;
        return HttpAnswer{};
    });
    auto client = Client();
    auto longTarget = client.Get(("/" + std::string(300, 'a')).c_str());
    ASSERT_TRUE(longTarget);
    EXPECT_EQ(longTarget->status, 414);
    auto bigHeaders = client.Get("/notes.txt", {{"X-One", std::string(600, 'h')}, {"X-Two", std::string(600, 'h')}});
    ASSERT_TRUE(bigHeaders);
    EXPECT_EQ(bigHeaders->status, 431);
    // One line over the headers' limit is refused at once, before the head ends or times out.
    RawConnection longLine(server.port());
    ASSERT_TRUE(longLine.Send("GET /notes.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(1100, 'h')));
    EXPECT_EQ(longLine.ReadUntilClosed(std::chrono::seconds(5)).substr(0, 12), "HTTP/1.1 431");
    auto bigBody = client.Post("/collect", std::string(5000, 'b'), "text/plain");
    ASSERT_TRUE(bigBody);
    EXPECT_EQ(bigBody->status, 413);
    EXPECT_FALSE(routeCalled);
    // After three refusals the same client must still get a normal answer to a request within the
    // limits.
    auto fits = client.Get("/notes.txt");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);
}

TEST_F(ContentServerThreads, ARouteTakesPostWithItsQueryAndTheLongestPrefixWins) {
    ContentServer& server = Serve();
    // The route is called on a thread of the server while the test reads `seen` on its own, so
    // both take this lock.
    std::mutex mutex;
    HttpExchange seen;
    server.AddRoute("/collect", [&](const HttpExchange& exchange) {
        std::lock_guard lock(mutex);
        seen = exchange;
        return HttpAnswer{202, "application/json", "{\"stored\":1}"};
    });
    // Added after the shorter prefix, which also matches its paths: if the first route added won,
    // "/collect/batch/7" would get the 202 answer's body instead of "batch".
    server.AddRoute("/collect/batch", [](const HttpExchange&) { return HttpAnswer{200, "text/plain", "batch"}; });
    auto client = Client();
    auto answer = client.Post("/collect/events?game=shuttle&n=2", "{\"event\":\"start\"}\n", "application/x-ndjson");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 202);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(answer->body, "{\"stored\":1}");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.path, "/collect/events");
        EXPECT_EQ(seen.query, (std::map<std::string, std::string>{{"game", "shuttle"}, {"n", "2"}}));
        EXPECT_EQ(seen.body, "{\"event\":\"start\"}\n");
    }
    EXPECT_EQ(client.Get("/collect/batch/7")->body, "batch");
    EXPECT_EQ(client.Get("/collector")->status, 404);  // a prefix matches whole segments only
}

TEST_F(ContentServerThreads, ARouteThatThrowsAnswers500AndTheServerGoesOn) {
    ContentServer& server = Serve();
    // The return type is spelled out because a lambda that only throws would be taken to return
    // void and would not fit a route.
    server.AddRoute("/broken", [](const HttpExchange&) -> HttpAnswer { throw std::runtime_error("inventory missing"); });
    auto client = Client();
    EXPECT_EQ(client.Get("/broken")->status, 500);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inventory missing"));
    EXPECT_EQ(client.Get("/notes.txt")->status, 200);
}

TEST_F(ContentServerThreads, EveryRequestIsLoggedAsOneLine) {
    ContentServer& server = Serve();
    auto client = Client();
    client.Get("/ads_config.json");
    client.Head("/notes.txt");
    RawGet(server.port(), "/forged%0A[error]%20line");
    // Each line is written once its answer has gone out, by whichever worker served it.
    auto requestLines = [&] {
        // Collects just the lines about requests, leaving out whatever else the server logs.
        // Sorting gives them a fixed order: the GET of /ads_config.json, the GET of /forged, then
        // the HEAD.
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.rfind("Content server: GET ", 0) == 0 || line.text.rfind("Content server: HEAD ", 0) == 0)
                lines.push_back(line.text);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    // Waits for the three lines instead of expecting them at once; the deadline keeps a missing
    // line from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (requestLines().size() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Leaves a moment for a surplus line to turn up, which the count of exactly 3 would then
    // catch.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<std::string> lines = requestLines();
    ASSERT_EQ(lines.size(), 3u);  // the server's own warm-up request is not logged
    // The 12 bytes are the length of the body {"AdIds":[]}.
    EXPECT_TRUE(lines[0].starts_with("Content server: GET /ads_config.json 200 12 bytes ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" ms")) << lines[0];
    EXPECT_EQ(lines[1].find('\n'), std::string::npos);
    // The escaped line break in the target is decoded and then logged as the four characters \x0A,
    // so a request cannot start a log line of its own making.
    EXPECT_TRUE(lines[1].starts_with("Content server: GET /forged\\x0A[error] line 404 ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("Content server: HEAD /notes.txt 200 0 bytes ")) << lines[2];
}

TEST_F(ContentServerThreads, APortInUseIsReportedAndNotTaken) {
    ContentServer& first = Serve();
    ContentServerOptions options;
    options.root = site_;
    options.port = first.port();
    // Built directly and not through Serve, which would replace the first server and so free the
    // port under test.
    ContentServer second(options);
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(second.baseUrl().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot listen on 127.0.0.1:" + std::to_string(first.port())));
    EXPECT_EQ(Client().Get("/notes.txt")->status, 200);
}


TEST_F(ContentServerThreads, ClientsTricklingTheirHeadersHoldUpNobodyAndAreCutOff) {
    ContentServerOptions options;
    // Two workers against 40 unfinished requests: if each held a worker while its headers came in,
    // the plain GET below would time out.
    options.workers = 2;
    options.headTimeout = std::chrono::milliseconds(400);
    ContentServer& server = Serve(options);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->connected());
        // There is no blank line at the end, so the head stays incomplete however many bytes
        // follow.
        slow.back()->Send("GET /notes.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    auto client = Client();
    client.set_read_timeout(1, 0);
    client.set_connection_timeout(1, 0);
    // Twice the head's time limit, so the limit runs out while the loop is still sending.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    int answered = 0;
    while (std::chrono::steady_clock::now() < until) {
        // The result is ignored, since sending is bound to fail once the server has closed the
        // connection.
        for (auto& connection : slow) connection->Send("X");  // one byte of a header line at a time
        auto answer = client.Get("/notes.txt");
        ASSERT_TRUE(answer) << "a plain GET timed out behind the slow clients";
        EXPECT_EQ(answer->status, 200);
        ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // With a pause of 20 ms in each turn there can be about 40 answers in 800 ms; asking for more
    // than 10 leaves room for a slow machine.
    EXPECT_GT(answered, 10);
    // Past the head's time limit each slow one was told so and closed, although it kept sending.
    for (auto& connection : slow) {
        bool closed = false;
        const std::string text = connection->Received(&closed);
        EXPECT_TRUE(text.starts_with("HTTP/1.1 408 ")) << text;
        EXPECT_TRUE(closed);
    }
}

TEST_F(ContentServerThreads, WorkersStartWhenRoutesFirstNeedThemUpToTheirNumber) {
    auto threads = [] {
        // Linux keeps one entry per thread of the process in this folder, so the number of entries
        // is the number of threads, the test's own included.
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{});
    };
    ContentServerOptions options;
    options.workers = 3;
    ContentServer& server = Serve(options);
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    // Counts the calls that have begun and is not lowered again, so it reaches 5 once every
    // request has been taken up.
    int running = 0;
    server.AddRoute("/slow", [&](const HttpExchange&) {
        std::unique_lock lock(mutex);
        ++running;
        changed.notify_all();
        // Holds the worker until the test sets `released`; waiting gives up the lock, so the other
        // calls can get in and be counted.
        changed.wait(lock, [&] { return released; });
        return HttpAnswer{200, "text/plain", "slow"};
    });
    // Taken once the server is up, so that only threads started later make a difference.
    const auto started = threads();
    ASSERT_EQ(Client().Get("/notes.txt")->status, 200);
    EXPECT_EQ(threads(), started) << "the loop answers static files itself";

    std::vector<std::unique_ptr<RawConnection>> clients;
    // Five requests for three workers: three calls begin and wait inside the route, while two
    // requests have to queue until a worker is free.
    for (int i = 0; i < 5; ++i) {
        clients.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(clients.back()->Send("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return running == 3; }));
    }
    EXPECT_EQ(threads(), started + 3);
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (auto& client : clients) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The requests do not ask for the connection to be closed, so reading until the close
        // would wait in vain; the test polls for the status line instead.
        while (!text.starts_with("HTTP/1.1 200") && std::chrono::steady_clock::now() < deadline) {
            text += client->Received();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(text.starts_with("HTTP/1.1 200")) << text;
    }
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(running, 5);
    }
    EXPECT_EQ(threads(), started + 3) << "no more than the workers allowed";
}

TEST_F(ContentServerThreads, OneConnectionHoldsOneWorkerAtMost) {
    ContentServerOptions options;
    options.workers = 2;
    ContentServer& server = Serve(options);
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int running = 0;
    int mostAtOnce = 0;
    int calls = 0;
    server.AddRoute("/slow", [&](const HttpExchange&) {
        std::unique_lock lock(mutex);
        // `running` is lowered when a call ends, so the highest value it reached tells how many
        // calls overlapped.
        mostAtOnce = std::max(mostAtOnce, ++running);
        ++calls;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        --running;
        return HttpAnswer{200, "text/plain", "slow"};
    });
    // Five requests in one go on one connection: they are answered one after another.
    RawConnection greedy(server.port());
    std::string pipelined;
    for (int i = 0; i < 5; ++i) pipelined += "GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_TRUE(greedy.Send(pipelined));
    {
        std::unique_lock lock(mutex);
        // From here the first call is held in the route with four more requests waiting on the
        // same connection. They must leave the second worker alone, which the check of
        // `mostAtOnce` before the release confirms.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return calls == 1; }));
    }
    auto client = Client();
    client.set_read_timeout(2, 0);
    auto answer = client.Get("/notes.txt");
    ASSERT_TRUE(answer) << "the other worker was taken too";
    EXPECT_EQ(answer->status, 200);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(mostAtOnce, 1);
        released = true;
    }
    changed.notify_all();
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Counts status lines in all the text received so far; the search goes on one character past
    // each hit, so an answer is counted once even when several arrive in one piece.
    auto count = [&] {
        size_t n = 0;
        for (size_t at = text.find("HTTP/1.1 200"); at != std::string::npos; at = text.find("HTTP/1.1 200", at + 1)) ++n;
        return n;
    };
    while (count() < 5 && std::chrono::steady_clock::now() < deadline) {
        text += greedy.Received();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(count(), 5u);
    // Checked again after all five answers: releasing the first call must not have let the rest
    // run side by side.
    std::lock_guard lock(mutex);
    EXPECT_EQ(mostAtOnce, 1);
}

TEST_F(ContentServerThreads, IdleKeptAliveConnectionsDoNotStarveNewOnes) {
    ContentServerOptions options;
    options.workers = 2;
    ContentServer& server = Serve(options);
    std::vector<std::unique_ptr<httplib::Client>> idle;
    // Ten times as many open connections as workers. The clients are kept in the list because
    // destroying one would close its connection.
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server.port()));
        idle.back()->set_keep_alive(true);
        auto answer = idle.back()->Get("/notes.txt");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    auto client = Client();
    client.set_read_timeout(1, 0);
    auto answer = client.Get("/notes.txt");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "plain words");
    // The kept connections still answer too.
    EXPECT_EQ(idle.front()->Get("/notes.txt")->status, 200);
}

TEST_F(ContentServerThreads, AnswersHttp10KeepAliveContinueAndPipelinedRequests) {
    ContentServer& server = Serve();
    server.AddRoute("/collect", [](const HttpExchange& exchange) { return HttpAnswer{200, "text/plain", exchange.body}; });
    RawConnection old(server.port());
    // HTTP/1.0 closes after an answer unless the client asks to keep the connection. The first
    // request asks and the second does not, so the answers carry "keep-alive" and then "close",
    // and that close ends the read below. Both are sent without waiting for an answer in between.
    old.Send("GET /notes.txt HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n");
    old.Send("GET /notes.txt HTTP/1.0\r\n\r\n");
    const std::string both = old.ReadUntilClosed(std::chrono::seconds(2));
    EXPECT_NE(both.find("Connection: keep-alive\r\n"), std::string::npos) << both;
    EXPECT_NE(both.find("Connection: close\r\n"), std::string::npos) << both;
    // The first and the last find land at different places only if the body came twice.
    EXPECT_NE(both.find("plain words"), both.rfind("plain words")) << both;  // both were answered

    RawConnection upload(server.port());
    // Just the head is sent; with the Expect header the client holds back its 5 bytes until the
    // server agrees to take them.
    upload.Send("POST /collect HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n"
                "Connection: close\r\n\r\n");
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (text.find("100 Continue") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        text += upload.Received();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(text.starts_with("HTTP/1.1 100 Continue\r\n\r\n")) << text;
    upload.Send("hello");
    // Appended to the interim answer, so the text holds "100 Continue" first and then the final
    // answer, whose body is the one the route sent back.
    text += upload.ReadUntilClosed(std::chrono::seconds(2));
    EXPECT_NE(text.find("HTTP/1.1 200 OK\r\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\r\n\r\nhello")) << text;
}

TEST_F(ContentServerThreads, StopEndsKeptAliveAndHalfSentConnectionsAtOnce) {
    ContentServer& server = Serve();
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 30; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server.port()));
        idle.back()->set_keep_alive(true);
        ASSERT_TRUE(idle.back()->Get("/notes.txt"));
    }
    std::vector<std::unique_ptr<RawConnection>> halfSent;
    for (int i = 0; i < 5; ++i) {
        halfSent.push_back(std::make_unique<RawConnection>(server.port()));
        // Breaks off in the middle of a header's name, so the server is left waiting for the rest.
        halfSent.back()->Send("GET /notes.txt HTTP/1.1\r\nHo");
    }
    // Gives the server time to accept these connections and read what was sent before it is
    // stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto before = std::chrono::steady_clock::now();
    server.Stop();
    const auto took = std::chrono::steady_clock::now() - before;
    // Stop must end the 35 open connections itself; waiting for the clients to finish or leave
    // would take far longer, as none of them does either.
    EXPECT_LT(took, std::chrono::milliseconds(100));
    EXPECT_FALSE(server.running());
    for (auto& connection : halfSent) {
        bool closed = false;
        // Received does not wait, so the connections have to be closed already when Stop returns.
        connection->Received(&closed);
        EXPECT_TRUE(closed);
    }
}

}  // namespace
}  // namespace platform
