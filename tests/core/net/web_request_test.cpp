/*
 * Checks WebRequest and WebRequestSystem against a real HTTP server on loopback. A test makes a
 * request, sends it to a system and pumps that system by hand until the request is done, then
 * reads the result, body, text and log. The server's handlers run on other threads and hand what
 * they saw back through members guarded by mutex_. The largest test walks a table that pairs URLs
 * and limits with the expected outcome, and the others cover headers, many requests at once,
 * aborting and destruction of the system.
 */
#include "core/net/web_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "core/system/logger.h"
#include "core/net/web_request_system.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/png_writer.h"

namespace engine {

namespace {

using namespace std::chrono_literals;

constexpr size_t kBodyLimit = 1024;
constexpr int kImageWidth = 3, kImageHeight = 2;

// Six pixels of four bytes, differing in the first and third byte so that swapped pixels would
// show. The highest index is 5, and 40 * 5 = 200 still fits a byte.
std::vector<uint8_t> ImagePixels() {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < kImageWidth * kImageHeight; ++i)
        pixels.insert(pixels.end(), {static_cast<uint8_t>(40 * i), 200, static_cast<uint8_t>(255 - i), 128});
    return pixels;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. from must not be empty, because an empty string matches at every
    // position and the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Pumps the way the engine does once a frame, until `done` or a generous deadline.
template <typename Done>
bool PumpUntil(WebRequestSystem& system, Done done) {
    // done is tested before the clock and before the first Pump, so finished work returns true
    // without pumping. The time limit turns a request that hangs into a false return instead of a
    // stuck test run.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        system.Pump();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool PumpUntilDone(WebRequestSystem& system, const std::shared_ptr<WebRequest>& request) {
    return PumpUntil(system, [&] { return request->isDone(); });
}

}  // namespace

// A loopback server with one route per kind of answer; the suite name ends in
// Threads because the server runs on its own threads.
class WebRequestThreads : public ::testing::Test {
protected:
    WebRequestThreads()
        : server_([this](httplib::Server& server) {
              server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits_; });
              server.Get("/hello", [](const auto&, auto& res) { res.set_content("hello world", "text/plain"); });
              server.Get("/redirect", [](const auto&, auto& res) { res.set_redirect("/hello"); });
              server.Get("/missing", [](const auto&, auto& res) {
                  res.status = 404;
                  res.set_content("nothing here", "text/plain");
              });
              server.Get("/slow", [this](const auto&, auto& res) {
                  std::unique_lock lock(mutex_);
                  // Holds the answer back until the fixture is torn down or 10 s have passed, far
                  // longer than the 0.3 s timeouts tested against it. Waiting gives up mutex_, so
                  // other handlers can still take it, and the predicate covers spurious wakeups
                  // and a release that came before the wait.
                  released_.wait_for(lock, 10s, [this] { return release_; });
                  res.set_content("late", "text/plain");
              });
              server.Get("/big", [](const auto&, auto& res) {
                  // Not text, so the server sends it uncompressed with its real length.
                  res.set_content(std::string(4 * kBodyLimit, 'x'), "application/octet-stream");
              });
              server.Get("/big-chunked", [](const auto&, auto& res) {
                  res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                      // Each call sends 256 bytes until the offset reaches 4096, which makes 16
                      // chunks. Chunked answers carry no total length, so the client can notice
                      // the limit of 1024 only while reading, here at the fifth chunk with 1280
                      // bytes.
                      if (offset >= 4 * kBodyLimit) {
                          sink.done();
                      } else {
                          const std::string chunk(256, 'y');
                          sink.write(chunk.data(), chunk.size());
                      }
                      return true;
                  });
              });
              // E9 and E8 are Latin-1 letters, and as placed here they are not valid UTF-8. The
              // raw body must keep them, while text() gives U+FFFD for each.
              server.Get("/latin1", [](const auto&, auto& res) { res.set_content("caf\xE9 cr\xE8me", "text/plain"); });
              server.Get("/image.png", [](const auto&, auto& res) {
                  const auto png = test::EncodePng(kImageWidth, kImageHeight, ImagePixels());
                  res.set_content(std::string(png.begin(), png.end()), "image/png");
              });
              server.Get("/not-image", [](const auto&, auto& res) { res.set_content("plain words", "image/png"); });
              server.Get("/truncated.png", [](const auto&, auto& res) {
                  const auto png = test::EncodePng(kImageWidth, kImageHeight, ImagePixels());
                  // Half of the file keeps the PNG signature but loses the end. The shortened
                  // length is sent as the true one, so the transfer succeeds and only decoding can
                  // fail.
                  res.set_content(std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), "image/png");
              });
              server.Get(R"(/n/(\d+))", [](const auto& req, auto& res) { res.set_content(req.matches[1], "text/plain"); });
              server.Post("/echo", [this](const httplib::Request& req, auto& res) {
                  std::lock_guard lock(mutex_);
                  echoedHeaders_ = req.headers;
                  echoedBodySize_ = req.body.size();
                  res.set_content("ok", "text/plain");
              });
          }) {}

    // Lets slow handlers finish so the server can stop.
    ~WebRequestThreads() override {
        {
            // Setting the flag under the mutex keeps a handler from missing it between testing the
            // predicate and going to sleep.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

    // The last echoed value of a header; call with mutex_ held.
    std::string Header(const std::string& name) const {
        // A missing header and one with an empty value both read as an empty string, so absence is
        // tested with count instead.
        auto it = echoedHeaders_.find(name);
        return it == echoedHeaders_.end() ? "" : it->second;
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    // Case-insensitive, and keeps repeated names.
    httplib::Headers echoedHeaders_;
    size_t echoedBodySize_ = 0;
    std::atomic<int> hits_{0};
    // Must stay the last member: the handlers use the members above from the server's threads, so
    // those have to be constructed before it and destroyed after it.
    test::LoopbackHttpServer server_;
};

namespace {

enum class Kind { Get, Texture };

struct RequestCase {
    const char* name;
    Kind kind;
    // {host} is the server, {refusing} a loopback port that refuses connections.
    std::string url;
    // 0 leaves the limit to settingsTimeout. The case with 0.3 here and 30 in the settings must
    // still time out, which shows that the request's own value wins.
    double requestTimeout;
    double settingsTimeout;
    // The request's own limits (0: the system's).
    size_t requestBodyLimit;
    int textureSideLimit;
    WebRequestResult result;
    // 0 when no HTTP answer is reported, as for a refused connection or a timeout. A body that is
    // too big or cannot be decoded keeps its 200.
    long responseCode;
    std::string errorFragment;
    // For body and text, unset means not checked, while an empty string demands an empty result.
    std::optional<std::string> body;
    std::optional<std::string> text;
    // Describes the bytes that were kept, so it is true where none were: a body over the limit is
    // dropped and counts as UTF-8, while a truncated PNG is kept and does not.
    bool isUtf8;
    bool decodesImage;
    // Fails inside Send, done on the first Pump without a connection.
    bool failsAtOnce;
};

const WebRequestResult kOk = WebRequestResult::Success;
const WebRequestResult kConnection = WebRequestResult::ConnectionError;
const WebRequestResult kProtocol = WebRequestResult::ProtocolError;
const WebRequestResult kData = WebRequestResult::DataProcessingError;

// The image is 3 wide and 2 high, so a side limit of 2 trips on the width alone. Its file is
// longer than 16 bytes, since the PNG signature and header chunk alone take 33, so the request's
// own limit of 16 stops it although the system's 1024 would let it through.
const RequestCase kRequestCases[] = {
    {"text body", Kind::Get, "http://{host}/hello", 0, 30, 0, 0, kOk, 200, "", "hello world", "hello world", true, false, false},
    {"redirect followed", Kind::Get, "http://{host}/redirect", 0, 30, 0, 0, kOk, 200, "", "hello world", "hello world", true, false, false},
    {"not found", Kind::Get, "http://{host}/missing", 0, 30, 0, 0, kProtocol, 404, "HTTP/1.1 404 Not Found", "nothing here", "nothing here", true, false, false},
    {"refused", Kind::Get, "http://{refusing}/hello", 0, 30, 0, 0, kConnection, 0, "Cannot connect to destination host", "", "", true, false, false},
    {"request timeout", Kind::Get, "http://{host}/slow", 0.3, 30, 0, 0, kConnection, 0, "Request timeout", std::nullopt, std::nullopt, true, false, false},
    {"settings timeout", Kind::Get, "http://{host}/slow", 0, 0.3, 0, 0, kConnection, 0, "Request timeout", std::nullopt, std::nullopt, true, false, false},
    {"body over limit", Kind::Get, "http://{host}/big", 0, 30, 0, 0, kData, 200, "exceeds the limit of 1024 bytes", "", "", true, false, false},
    {"chunked body over limit", Kind::Get, "http://{host}/big-chunked", 0, 30, 0, 0, kData, 200, "exceeds the limit of 1024 bytes", "", "", true, false, false},
    {"not UTF-8", Kind::Get, "http://{host}/latin1", 0, 30, 0, 0, kOk, 200, "", "caf\xE9 cr\xE8me", "caf\uFFFD cr\uFFFDme", false, false, false},
    {"texture", Kind::Texture, "http://{host}/image.png", 0, 30, 0, 0, kOk, 200, "", std::nullopt, std::nullopt, false, true, false},
    {"texture over its side limit", Kind::Texture, "http://{host}/image.png", 0, 30, 0, 2, kData, 200, "3x2 is larger than 2 pixels a side", std::nullopt, std::nullopt, false, false, false},
    {"texture truncated", Kind::Texture, "http://{host}/truncated.png", 0, 30, 0, 0, kData, 200, "Cannot decode texture", std::nullopt, std::nullopt, false, false, false},
    {"body over the request's own limit", Kind::Texture, "http://{host}/image.png", 0, 30, 16, 0, kData, 200, "exceeds the limit of 16 bytes", "", "", true, false, false},
    {"texture not an image", Kind::Texture, "http://{host}/not-image", 0, 30, 0, 0, kData, 200, "Cannot decode texture", "plain words", "plain words", true, false, false},
    {"space in URL", Kind::Get, "http://{host}/two words", 0, 30, 0, 0, kConnection, 0, "Malformed URL: http://", "", "", true, false, true},
    {"no scheme", Kind::Get, "{host}/hello", 0, 30, 0, 0, kConnection, 0, "Malformed URL: 127.0.0.1", "", "", true, false, true},
    {"ftp scheme", Kind::Get, "ftp://{host}/hello", 0, 30, 0, 0, kConnection, 0, "Unsupported URL scheme ftp", "", "", true, false, true},
    {"file scheme", Kind::Texture, "file:///etc/hostname", 0, 30, 0, 0, kConnection, 0, "Unsupported URL scheme file", "", "", true, false, true},
};

}  // namespace

TEST_F(WebRequestThreads, EachKindOfAnswerMapsToItsResult) {
    test::RefusingPort refusing;
    for (const RequestCase& c : kRequestCases) {
        SCOPED_TRACE(c.name);
        const std::string url = Replace(Replace(c.url, "{host}", server_.host()), "{refusing}",
                                        "127.0.0.1:" + std::to_string(refusing.port()));
        WebSettings settings;
        settings.maxBodyBytes = kBodyLimit;
        settings.timeoutSeconds = c.settingsTimeout;
        WebRequestSystem system(settings);
        LogCapture capture;
        // hits_ keeps growing over the cases because they share one server, so only the difference
        // counts.
        const int hitsBefore = hits_;

        auto request = c.kind == Kind::Texture ? WebRequest::GetTexture(url) : WebRequest::Get(url);
        request->timeout = c.requestTimeout;
        request->maxBodyBytes = c.requestBodyLimit;
        request->maxTextureSide = c.textureSideLimit;
        request->Send(system);
        EXPECT_FALSE(request->isDone()) << "results change only inside Pump";
        // These requests never open a connection, so one Pump has to be enough to finish them,
        // where others may need many.
        if (c.failsAtOnce) {
            system.Pump();
            EXPECT_TRUE(request->isDone());
        }
        ASSERT_TRUE(PumpUntilDone(system, request));

        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.responseCode);
        if (c.errorFragment.empty())
            EXPECT_EQ(request->error(), "");
        else
            EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << request->error();
        if (c.body) {
            EXPECT_EQ(std::string(request->data().begin(), request->data().end()), *c.body);
        }
        if (c.text) {
            EXPECT_EQ(request->text(), *c.text);
        }
        EXPECT_EQ(request->isUtf8(), c.isUtf8);
        if (c.decodesImage) {
            ASSERT_NE(request->texture(), nullptr);
            EXPECT_EQ(request->texture()->width(), kImageWidth);
            EXPECT_EQ(request->texture()->height(), kImageHeight);
            EXPECT_EQ(request->texture()->pixels(), ImagePixels());
        } else {
            EXPECT_EQ(request->texture(), nullptr);
        }
        if (c.result == kOk)
            EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
        else
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, url)) << "failures are logged with the URL";
        if (c.failsAtOnce) {
            EXPECT_EQ(hits_, hitsBefore) << "a refused URL never reaches the network";
        }
        EXPECT_EQ(system.pendingCount(), 0u);
    }
}

TEST_F(WebRequestThreads, ExpectContinueIsSentOnlyWhenEnabled) {
    // curl itself adds the header past a size of its own choosing (1 MB in recent
    // versions), so both sides of that are covered.
    struct Case {
        size_t bodySize;
        bool useHttpContinue;
    };
    // 2 << 20 is 2097152 bytes, above the 1 MB mark, and 64 KB is well below it. The large body
    // with the setting off is the telling case, because curl would add the header there by itself.
    for (const Case& c : {Case{64 * 1024, false}, Case{64 * 1024, true}, Case{2 << 20, false}, Case{2 << 20, true}}) {
        SCOPED_TRACE(std::to_string(c.bodySize) + (c.useHttpContinue ? " bytes, enabled" : " bytes, disabled"));
        WebSettings settings;
        settings.useHttpContinue = c.useHttpContinue;
        WebRequestSystem system(settings);
        auto request = WebRequest::Post(server_.Url("/echo"), std::string(c.bodySize, 'b'), "application/octet-stream");
        request->SetRequestHeader("X-Trail", "coastal");
        request->Send(system);
        ASSERT_TRUE(PumpUntilDone(system, request));
        ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();
        EXPECT_EQ(request->text(), "ok");

        std::lock_guard lock(mutex_);
        EXPECT_EQ(echoedBodySize_, c.bodySize);
        EXPECT_EQ(echoedHeaders_.count("Expect"), c.useHttpContinue ? 1u : 0u);
        if (c.useHttpContinue) {
            EXPECT_EQ(Header("Expect"), "100-continue");
        }
        EXPECT_EQ(Header("Content-Type"), "application/octet-stream");
        EXPECT_EQ(Header("X-Trail"), "coastal");
        EXPECT_EQ(Header("User-Agent"), settings.userAgent);
    }
}

TEST_F(WebRequestThreads, HeadersThatWouldSplitTheRequestAreRefused) {
    WebRequestSystem system;
    LogCapture capture;
    auto request = WebRequest::Post(server_.Url("/echo"), "{}", "application/json");
    request->SetRequestHeader("X-Route", "12");
    // Three calls are refused, each with one of the warnings counted at the end: this value with a
    // line break, the name with a colon, and X-Late, which comes after Send. Between them x-route
    // turns the accepted 12 into 7 without adding a second header.
    request->SetRequestHeader("X-Route", "12\r\nX-Injected: 1");
    request->SetRequestHeader("X-Bad:Name", "1");
    request->SetRequestHeader("x-route", "7");  // replaces, whatever the case
    request->Send(system);
    request->SetRequestHeader("X-Late", "1");
    ASSERT_TRUE(PumpUntilDone(system, request));
    ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();

    std::lock_guard lock(mutex_);
    EXPECT_EQ(echoedHeaders_.count("X-Injected"), 0u);
    EXPECT_EQ(echoedHeaders_.count("X-Late"), 0u);
    EXPECT_EQ(echoedHeaders_.count("X-Bad"), 0u);
    EXPECT_EQ(echoedHeaders_.count("X-Route"), 1u);
    EXPECT_EQ(Header("X-Route"), "7");
    EXPECT_EQ(Header("Content-Type"), "application/json");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
}

TEST_F(WebRequestThreads, ManyRequestsAtOnceAllComplete) {
    WebRequestSystem system;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 50; ++i) {
        requests.push_back(WebRequest::Get(server_.Url("/n/" + std::to_string(i))));
        requests.back()->Send(system);
    }
    // All 50 were sent before the first Pump, so the system holds them together. The vector keeps
    // its own references for reading the results afterwards.
    ASSERT_TRUE(PumpUntil(system, [&] { return system.pendingCount() == 0; }));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(requests[i]->result(), WebRequestResult::Success) << i << ": " << requests[i]->error();
        // Each answer repeats the number from its own URL, so answers handed to the wrong request
        // would show.
        EXPECT_EQ(requests[i]->text(), std::to_string(i));
    }
}

TEST_F(WebRequestThreads, AbortEndsAnInFlightRequestAtOnce) {
    WebRequestSystem system;
    LogCapture capture;
    auto request = WebRequest::Get(server_.Url("/slow"));
    request->Send(system);
    // Twenty pumps give the transfer time to get under way, and /slow holds back its answer, so
    // the request should still be unfinished.
    for (int frame = 0; frame < 20; ++frame) {
        system.Pump();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(request->isDone());

    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(system.pendingCount(), 0u);
    // Abort has already settled the request without a Pump, and a later Pump must leave that
    // outcome alone.
    system.Pump();
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "aborted"));
}

TEST_F(WebRequestThreads, DestroyingTheSystemAbortsOutstandingRequests) {
    std::shared_ptr<WebRequest> slow = WebRequest::Get(server_.Url("/slow"));
    std::weak_ptr<WebRequest> dropped;
    {
        // Leaving this block destroys the system with both requests unanswered. It must finish
        // them as aborted and let go of its references: slow survives through the test's own
        // pointer, while the other, held by the system alone after reset, is freed.
        WebRequestSystem system;
        slow->Send(system);
        auto unowned = WebRequest::Get(server_.Url("/slow"));
        unowned->Send(system);
        dropped = unowned;
        unowned.reset();
        EXPECT_FALSE(dropped.expired()) << "the system keeps a sent request alive";
        system.Pump();
    }
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(slow->error(), "Request aborted");
}

}  // namespace engine
