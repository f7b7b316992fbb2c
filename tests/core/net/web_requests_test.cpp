/*
 * Runs a real request against an HTTP server on the loopback interface and checks how web limits
 * are read from settings. The coroutine suspends on the send while the test body runs frames; once
 * resumed, it leaves its results in the component's fields, which the test then compares.
 */
#include "core/scene/behaviour.h"
#include "core/storage/settings.h"
#include "core/flow/time.h"
#include "core/net/web_requests.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

class Fetcher : public Behaviour {
public:
    Routine Fetch(std::string url) {
        auto request = WebRequest::Get(std::move(url));
        co_await WebRequests::Send(request);
        body = request->text();
        result = request->result();
        // Written last, because the test loop takes a non-negative value as the sign that body and
        // result are set.
        doneFrame = Time::frameCount();
    }
    std::string body;
    WebRequestResult result = WebRequestResult::InProgress;
    int64_t doneFrame = -1;
};

TEST(WebRequestsThreads, ARoutineAwaitsARequestPumpedByTheFrames) {
    test::LoopbackHttpServer server([](httplib::Server& s) {
        s.Get("/ads.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"records\":[]}", "application/json");
        });
    });
    Engine engine;
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(server.Url("/ads.json")));
    // Gives up after 500 frames, at least a second of sleeping; a request that never ends then
    // fails on InProgress instead of hanging.
    for (int i = 0; i < 500 && fetcher->doneFrame < 0; ++i) {
        engine.Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(fetcher->result, WebRequestResult::Success);
    EXPECT_EQ(fetcher->body, "{\"records\":[]}");
}

TEST(WebRequestsTest, LimitsComeFromTheSettings) {
    Settings settings(nlohmann::json{{"web", {{"timeoutSeconds", 3}, {"maxBodyBytes", 1024}, {"useHttpContinue", true}}}});
    WebSettings web = WebRequests::FromSettings(settings);
    EXPECT_DOUBLE_EQ(web.timeoutSeconds, 3);
    EXPECT_EQ(web.maxBodyBytes, 1024u);
    EXPECT_TRUE(web.useHttpContinue);
    // A key absent from the settings keeps its default.
    EXPECT_DOUBLE_EQ(web.connectTimeoutSeconds, WebSettings{}.connectTimeoutSeconds);
}

}  // namespace
}  // namespace engine
