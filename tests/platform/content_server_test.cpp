/*
 * Starts a content server on a loopback port over a small site built on disk and checks what it
 * serves, refuses and logs. Ordinary requests go through the httplib client. Requests whose path
 * must arrive exactly as written go through a plain socket instead. Secrets lie outside the site,
 * and symbolic links and crafted paths try to reach them. Log lines are captured in the fixture,
 * since some failures and all request records are visible only there.
 */
#include "platform/content_server.h"

#include "core/logger.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The text is searched for in whole answers, so a leak shows up whatever the status code says.
constexpr const char* kSecret = "the secret outside the site";

// Creates missing parent folders, and writes in binary mode so the bytes on disk are exactly those
// given.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

struct RawAnswer {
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
        // The status stays 0, which matches none of the expected codes, so a failed connection
        // fails the calling test.
        return answer;
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    // An answer may arrive in several pieces. recv returns 0 once the server has closed and a
    // negative value on an error, and both end the loop.
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;) answer.text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    // "HTTP/1.1 " is nine characters long, so the three digits of the status start at index 9.
    if (answer.text.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::stoi(answer.text.substr(9, 3));
    return answer;
}

// The target goes into the request line unescaped, so percent sequences and dots reach the server
// as the test wrote them.
RawAnswer RawGet(int port, const std::string& target) {
    return SendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// A site with files of several kinds, a folder without an index, a hidden file, and a file
// and a folder outside it that symbolic links inside point at.
class ContentServerThreads : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        base_ = fs::temp_directory_path() / ("content-server-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run with the same process id could have left files behind, and create_symlink
        // fails when the link already exists.
        fs::remove_all(base_);
        site_ = base_ / "site";
        Write(site_ / "ads_config.json", "{\"AdIds\":[]}");
        Write(site_ / "notes.txt", "plain words");
        // The upper-case extension checks that the type lookup ignores case. The explicit length
        // of 8 fixes how many bytes of the literal are used.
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
        // The server is stopped before the folder it reads from is deleted.
        server_.reset();
        fs::remove_all(base_);
    }

    // Sets the root itself, so callers fill in just the limits they care about. The reference is
    // valid until TearDown or another Serve call replaces the server.
    ContentServer& Serve(ContentServerOptions options = {}) {
        options.root = site_;
        server_ = std::make_unique<ContentServer>(options);
        EXPECT_TRUE(server_->Start());
        return *server_;
    }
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
    // The last case carries a query string, which must not become part of the file name.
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
    // The length of "plain words", as a GET would report it, although no body follows.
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
    // TRACE is written by hand on the raw socket, as the client calls above do not cover it.
    RawAnswer trace = SendRaw(server_->port(), "TRACE /notes.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(trace.status, 405);
    EXPECT_NE(trace.text.find("Allow: GET, HEAD"), std::string::npos);
    // The refused PUT and DELETE must also have left the file on disk unchanged.
    std::ifstream still(site_ / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "plain words");
}

TEST_F(ContentServerThreads, NothingOutsideTheFolderCanBeReached) {
    ContentServer& server = Serve();
    // Kept in a variable because the table below stores a pointer into this string.
    const std::string absolute = (base_ / "secret.txt").string();
    struct Case {
        const char* target;
        int status;
    };
    // Paths that climb with two dots, plain or percent-encoded and with either slash, are refused
    // with 403, as is the hidden file. The others are looked up inside the site and not found. A
    // link that leads outside answers 404, just as a missing file does.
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
        EXPECT_EQ(answer.text.find(kSecret), std::string::npos);
    }
}

TEST_F(ContentServerThreads, FoldersAreNeverListed) {
    Serve();
    auto client = Client();
    // The root and these folders have no index.html, unlike promo, so there is nothing to serve
    // for them. The body must not name their files either.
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
    // The limits are set low so that small requests can exceed them.
    ContentServerOptions options;
    options.maxTargetBytes = 256;
    options.maxHeaderBytes = 1024;
    options.maxBodyBytes = 1000;
    ContentServer& server = Serve(options);
    bool routeCalled = false;
    server.AddRoute("/collect", [&](const HttpExchange&) {
        routeCalled = true;
        return HttpAnswer{};
    });
    auto client = Client();
    // The slash and 300 letters make 301 bytes, over the target limit of 256.
    auto longTarget = client.Get(("/" + std::string(300, 'a')).c_str());
    ASSERT_TRUE(longTarget);
    EXPECT_EQ(longTarget->status, 414);
    // Each header fits within 1024 bytes, but together their values come to 1200, so it is the
    // total that has to be limited.
    auto bigHeaders = client.Get("/notes.txt", {{"X-One", std::string(600, 'h')}, {"X-Two", std::string(600, 'h')}});
    ASSERT_TRUE(bigHeaders);
    EXPECT_EQ(bigHeaders->status, 431);
    auto bigBody = client.Post("/collect", std::string(5000, 'b'), "text/plain");
    ASSERT_TRUE(bigBody);
    EXPECT_EQ(bigBody->status, 413);
    // The body was refused before the route could see it.
    EXPECT_FALSE(routeCalled);
    // A normal request afterwards shows that the refusals did not disturb the server.
    auto fits = client.Get("/notes.txt");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);
}

TEST_F(ContentServerThreads, ARouteTakesPostWithItsQueryAndTheLongestPrefixWins) {
    ContentServer& server = Serve();
    // The route runs on a server thread while the test reads the captured exchange, so both sides
    // take the lock.
    std::mutex mutex;
    HttpExchange seen;
    server.AddRoute("/collect", [&](const HttpExchange& exchange) {
        std::lock_guard lock(mutex);
        seen = exchange;
        return HttpAnswer{202, "application/json", "{\"stored\":1}"};
    });
    // This prefix is registered second and also begins with /collect, so choosing the first match
    // would send /collect/batch/7 to the wrong route.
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
        // The path arrives without its query, which is split into the map checked next.
        EXPECT_EQ(seen.path, "/collect/events");
        EXPECT_EQ(seen.query, (std::map<std::string, std::string>{{"game", "shuttle"}, {"n", "2"}}));
        EXPECT_EQ(seen.body, "{\"event\":\"start\"}\n");
    }
    EXPECT_EQ(client.Get("/collect/batch/7")->body, "batch");
    EXPECT_EQ(client.Get("/collector")->status, 404);  // a prefix matches whole segments only
}

TEST_F(ContentServerThreads, ARouteThatThrowsAnswers500AndTheServerGoesOn) {
    ContentServer& server = Serve();
    // The exception's text must reach the log, while the client gets just the status.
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
    // %0A decodes to a newline, which would split the record and let a request invent a log line.
    // It has to be logged as the characters \x0A, while %20 becomes an ordinary space.
    RawGet(server.port(), "/forged%0A[error]%20line");
    // Each line is written once its answer has gone out, by whichever worker served it.
    auto requestLines = [&] {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.rfind("Content server: GET ", 0) == 0 || line.text.rfind("Content server: HEAD ", 0) == 0)
                lines.push_back(line.text);
        // Workers may finish in any order, so sorting makes the indexes below predictable:
        // /ads_config.json, /forged, then HEAD.
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    // Waits up to 5 seconds for the third line, but goes on as soon as it is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (requestLines().size() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A little more time lets a surplus line arrive, so that the count below can catch it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<std::string> lines = requestLines();
    ASSERT_EQ(lines.size(), 3u);  // the server's own warm-up request is not logged
    // The 12 bytes are the length of {"AdIds":[]}.
    EXPECT_TRUE(lines[0].starts_with("Content server: GET /ads_config.json 200 12 bytes ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" ms")) << lines[0];
    EXPECT_EQ(lines[1].find('\n'), std::string::npos);
    EXPECT_TRUE(lines[1].starts_with("Content server: GET /forged\\x0A[error] line 404 ")) << lines[1];
    // HEAD sends no body, so its record shows 0 bytes although the file has 11.
    EXPECT_TRUE(lines[2].starts_with("Content server: HEAD /notes.txt 200 0 bytes ")) << lines[2];
}

TEST_F(ContentServerThreads, APortInUseIsReportedAndNotTaken) {
    ContentServer& first = Serve();
    ContentServerOptions options;
    options.root = site_;
    // The second server asks for the exact port the first one holds, so its Start has to fail.
    options.port = first.port();
    ContentServer second(options);
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(second.baseUrl().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot listen on 127.0.0.1:" + std::to_string(first.port())));
    // Client() connects to the server held by the fixture, so this shows that the first one still
    // answers after the failed attempt.
    EXPECT_EQ(Client().Get("/notes.txt")->status, 200);
}

}  // namespace
}  // namespace platform
