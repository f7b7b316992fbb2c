// Servers that misbehave on purpose, against every downloader the game has: each fault ends
// in a clear failure with one log line naming the address, never a crash, never a pump that
// holds up a frame, and never a connection beyond loopback.
#include "core/system/logger.h"
#include "core/net/web_request.h"
#include "core/net/web_request_system.h"
#include "tests/support/faulty_http_server.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kTimeoutSeconds = 1.5;
// A frame at 60 Hz is 16.7 ms; a pump that blocks on a socket would take whole seconds.
constexpr auto kFrameBudget = 50ms;

using test::FaultyHttpServer;
using test::HttpFault;

// The engine's two kinds of download, started on `url`; the game's own downloaders have
// their table in tests/ads/downloader_faults_test.cpp. `garbage` is what it must say of a
// body it cannot use.
struct Downloader {
    const char* name;
    std::function<std::shared_ptr<WebRequest>(const std::string& url)> make;
    const char* garbage;  // empty: the raw bytes are the answer, garbage or not
};

const Downloader kDownloaders[] = {
    {"text download", [](const std::string& url) { return WebRequest::Get(url); }, ""},
    {"picture download", [](const std::string& url) { return WebRequest::GetTexture(url); }, "Cannot decode texture"},
};

// Pumps as the engine does once a frame, timing each pump, until the request is done.
Clock::duration PumpUntilDone(WebRequestSystem& system, const std::shared_ptr<WebRequest>& request) {
    Clock::duration longest{};
    const auto deadline = Clock::now() + 20s;
    while (!request->isDone() && Clock::now() < deadline) {
        const auto began = Clock::now();
        system.Pump();
        longest = std::max(longest, Clock::now() - began);
        std::this_thread::sleep_for(2ms);
    }
    return longest;
}

class WebFaultThreads : public ::testing::TestWithParam<Downloader> {};

TEST_P(WebFaultThreads, EachFaultFailsClearlyWithinTheFrameBudgetAndStaysOnLoopback) {
    const Downloader& downloader = GetParam();
    for (const HttpFault& fault : test::HttpFaults()) {
        SCOPED_TRACE(fault.name);
        test::RefusingPort refusing;
        std::unique_ptr<FaultyHttpServer> server;
        if (fault.server) server = std::make_unique<FaultyHttpServer>(fault.server);
        const std::string url =
            server ? server->Url("/feed") : "http://127.0.0.1:" + std::to_string(refusing.port()) + "/feed";

        WebSettings settings;
        settings.maxBodyBytes = test::kFaultBodyLimit;
        settings.timeoutSeconds = kTimeoutSeconds;
        WebRequestSystem system(settings);
        LogCapture capture;
        const auto request = downloader.make(url);
        request->Send(system);
        const auto began = Clock::now();
        const auto longestPump = PumpUntilDone(system, request);
        ASSERT_TRUE(request->isDone());
        EXPECT_LT(Clock::now() - began, 10s) << "ended by its own timeout at the latest";
        EXPECT_LT(longestPump, kFrameBudget);
        if (fault.wholeBody && !*downloader.garbage) {
            EXPECT_EQ(request->result(), WebRequestResult::Success) << "the raw bytes are the answer";
            EXPECT_FALSE(request->data().empty());
            continue;
        }
        EXPECT_NE(request->result(), WebRequestResult::Success);
        const std::string expected = fault.wholeBody ? downloader.garbage : fault.error;
        EXPECT_NE(request->error().find(expected), std::string::npos) << request->error();
        EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(url)) << "the log line names the address";
    }
}

INSTANTIATE_TEST_SUITE_P(Downloaders, WebFaultThreads, ::testing::ValuesIn(kDownloaders),
                         test::NamedAfterParam());

}  // namespace
}  // namespace engine
