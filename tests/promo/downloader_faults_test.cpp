// Servers that misbehave on purpose, against every downloader of the game: the remote ad
// configuration, the promotion documents and pictures, both ad networks' creatives and
// pictures, and the analytics sender. Each fault must end without a crash, without a frame
// held up by it, with a warning that names the address, with nothing taken from the broken
// answer, and with the downloader trying again exactly as its own rule says.
#include "ads/show_ads_flag_server_download.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/system/logger.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/ui/raw_image.h"
#include "core/system/reachability.h"
#include "core/storage/settings.h"
#include "core/flow/time.h"
#include "core/net/web_request_system.h"
#include "core/net/web_requests.h"
#include "platform/ads/direct_ad_sdk.h"
#include "platform/ads/mediation_ad_sdk.h"
#include "platform/analytics/analytics_service.h"
#include "promo/chartboost_manager.h"
#include "promo/json_parsing.h"
#include "tests/support/faulty_http_server.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::test::FaultyHttpServer;
using engine::test::HttpFault;
using Clock = std::chrono::steady_clock;

constexpr double kTimeoutSeconds = 1;
// A frame at 60 Hz is 16.7 ms; a frame that waited on a socket would take whole seconds.
constexpr auto kFrameBudget = 50ms;
// Game seconds watched after the first request, long enough for two of the ad
// configuration's retries.
constexpr double kWatchSeconds = 11;
constexpr double kTolerance = 3.0 / 60;  // a request goes out in the frame its time comes, or the next

// What the table needs of one downloader once it is going.
struct Started {
    std::function<bool()> tookSomething;
    std::shared_ptr<void> keep;  // what must live as long as the downloader (a helper server)
    size_t helperRequests = 0;   // sent to `keep` before the request under test
};

enum class RetryFrom { PreviousRequest, PreviousFailure };

struct Downloader {
    const char* name;
    const char* path;  // asked of the faulty server
    // Sets the downloader going against `url` in the running engine.
    std::function<Started(const std::string& url)> start;
    // Its retry rule: the game seconds before each next try by itself, counted from the
    // previous request or from its failure; empty when it never tries again by itself.
    std::vector<double> retryGaps;
    RetryFrom retryFrom = RetryFrom::PreviousRequest;
    bool readsBody = true;  // false: any whole 200 answer is an acknowledgement (a POST)
};

engine::GameObject* Make(const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent);
}

JsonParsing* MakeReader() {
    auto* reader = Make("Reader")->AddComponent<JsonParsing>();
    reader->IconObject = Make("Icons", reader->transform());
    reader->GameImageArray.emplace_back(Make("Slot", reader->IconObject->transform())->AddComponent<engine::Image>());
    reader->Game1UrlWithoutInternet = "market://details?id=offline.game1";
    reader->documentTimeoutSeconds = kTimeoutSeconds;
    reader->pictureLimits = {engine::test::kFaultBodyLimit, 64, kTimeoutSeconds};
    return reader;
}

ChartboostManager* MakeImagePromotion() {
    auto* manager = Make("ImagePromotion")->AddComponent<ChartboostManager>();
    manager->ChartboostImage = Make("Picture", manager->transform())->AddComponent<engine::RawImage>();
    manager->GameURL = "market://details?id=offline.promoted";
    manager->documentTimeoutSeconds = kTimeoutSeconds;
    manager->pictureLimits = {engine::test::kFaultBodyLimit, 64, kTimeoutSeconds};
    return manager;
}

template <class Network>
Network* MakeNetwork(const std::string& endpoint) {
    if constexpr (std::is_same_v<Network, platform::MediationAdSdk>)
        Make("Dispatcher")->AddComponent<engine::MainThreadDispatcher>();
    auto* sdk = Make("Network")->AddComponent<Network>();
    sdk->endpoint = endpoint;
    sdk->loadTimeoutSeconds = kTimeoutSeconds;
    sdk->Load(platform::AdFormat::Interstitial, "unit");
    return sdk;
}

// A network's load whose creative is sound and names its picture at `pictureUrl`.
template <class Network>
Started PictureOfNetwork(const std::string& pictureUrl) {
    auto creatives = std::make_shared<engine::test::LoopbackHttpServer>([pictureUrl](httplib::Server& server) {
        server.Get("/networks/test/load", [pictureUrl](const httplib::Request&, httplib::Response& response) {
            const nlohmann::json creative = {{"title", "t"},      {"picture", pictureUrl},     {"link", "https://x.example"},
                                             {"revenue", 0.01},   {"currency", "USD"},         {"format", "interstitial"}};
            response.set_content(creative.dump(), "application/json");
        });
    });
    auto* sdk = MakeNetwork<Network>(creatives->Url("/networks/test"));
    sdk->maxPictureBytes = engine::test::kFaultBodyLimit;
    return {[sdk] { return sdk->IsReady("unit"); }, creatives, 1};
}

template <class Network>
Started CreativeOfNetwork(const std::string& url) {
    auto* sdk = MakeNetwork<Network>(url.substr(0, url.rfind("/load")));
    return {[sdk] { return sdk->IsReady("unit"); }, nullptr, 0};
}

const std::vector<double> kNever;  // the rule of every downloader that does not try again by itself

const Downloader kDownloaders[] = {
    {"remote ad configuration", "/ads_config.json?t=",
     [](const std::string& url) {
         auto* holder = Make("AdConfiguration");
         holder->SetActive(false);
         auto* download = holder->AddComponent<ShowAdsFlag_ServerDownload>();
         download->serverUrlForLinks = url;
         holder->SetActive(true);
         return Started{[download] { return download->dataDownloadedFromServerFlag; }, nullptr, 0};
     },
     {ShowAdsFlag_ServerDownload::kFirstDelaySeconds, ShowAdsFlag_ServerDownload::kDelayStepSeconds},
     RetryFrom::PreviousRequest, true},
    {"promotion links document", "/links.json",
     [](const std::string& url) {
         auto* reader = MakeReader();
         reader->ServerUrlForLinks = url;
         return Started{[reader] { return reader->Game1UrlWithoutInternet != "market://details?id=offline.game1"; }, nullptr, 0};
     }, kNever, RetryFrom::PreviousRequest, true},
    {"promotion names document", "/names.json",
     [](const std::string& url) {
         auto* reader = MakeReader();
         reader->ServerUrlForNameAndDescription = url;
         return Started{[reader] { return !reader->gameNames[0].empty() || !reader->gameDescriptions[0].empty(); }, nullptr, 0};
     }, kNever, RetryFrom::PreviousRequest, true},
    {"promotion icon", "/icons/game1.png",
     [](const std::string& url) {
         auto* reader = MakeReader();
         reader->GameImagesURLs = {url};
         return Started{[reader] { return reader->SlotHasPicture(0); }, nullptr, 0};
     }, kNever, RetryFrom::PreviousRequest, true},
    {"image promotion document", "/promotion.json",
     [](const std::string& url) {
         auto* manager = MakeImagePromotion();
         manager->serverlink = url;
         manager->ChartboostImageLink = manager->ChartboostSecondImageLink = "";
         return Started{[manager] { return manager->GameURL != "market://details?id=offline.promoted"; }, nullptr, 0};
     }, kNever, RetryFrom::PreviousRequest, true},
    {"image promotion picture", "/promotion1.png",
     [](const std::string& url) {
         auto* manager = MakeImagePromotion();
         manager->ChartboostImageLink = url;
         manager->showchartBoost();  // the panel asks for the picture it does not have yet
         return Started{[manager] { return manager->isImageDownloaded; }, nullptr, 0};
     }, kNever, RetryFrom::PreviousRequest, true},
    {"direct network creative", "/networks/direct/load", CreativeOfNetwork<platform::DirectAdSdk>, kNever, RetryFrom::PreviousRequest, true},
    {"direct network picture", "/ads/harbour_shuttle.png", PictureOfNetwork<platform::DirectAdSdk>, kNever, RetryFrom::PreviousRequest, true},
    {"mediation network creative", "/networks/mediation/load", CreativeOfNetwork<platform::MediationAdSdk>, kNever, RetryFrom::PreviousRequest, true},
    {"mediation network picture", "/ads/canyon_coach.png", PictureOfNetwork<platform::MediationAdSdk>, kNever, RetryFrom::PreviousRequest, true},
    {"analytics sender", "/collect",
     [](const std::string&) {
         platform::AnalyticsService& service = platform::AnalyticsService::Current();
         service.Initialize();  // queues the session's start, the first batch
         return Started{[&service] { return service.pending() == 0; }, nullptr, 0};
     },
     {2, 4, 8}, RetryFrom::PreviousFailure, false},
};

// One downloader against one fault, in an engine of its own that runs frames as the window
// does (downloads awaited over frames), a little faster than real time.
struct Observed {
    Clock::duration longestFrame{};
    std::vector<double> sent;    // game time of each request
    std::vector<double> failed;  // game time at which the requests in flight had all ended
    bool settled = false;
};

// Runs frames from the moment the downloader was set going; `sentBefore` is how many
// requests had gone out before that.
Observed Watch(engine::Engine& engine, size_t sentBefore) {
    Observed run;
    engine::WebRequestSystem& system = engine::WebRequests::Current().system();
    const double startedAt = engine::Time::time();
    for (; sentBefore < system.sentCount(); ++sentBefore) run.sent.push_back(startedAt);  // sent while starting
    bool busy = system.pendingCount() > 0;
    const auto deadline = Clock::now() + 60s;
    while (Clock::now() < deadline) {
        const auto began = Clock::now();
        engine.Frame(1.0 / 60.0);
        run.longestFrame = std::max(run.longestFrame, Clock::now() - began);
        const double now = engine::Time::time();
        for (; sentBefore < system.sentCount(); ++sentBefore) run.sent.push_back(now);
        if (busy && system.pendingCount() == 0) run.failed.push_back(now);
        busy = system.pendingCount() > 0;
        if (!run.sent.empty() && !busy && now > run.sent.front() + kWatchSeconds) {
            run.settled = true;
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    return run;
}

std::string Transcript(const engine::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
}

bool WarnedAbout(const engine::LogCapture& log, const std::string& url) {
    return log.Contains(engine::LogLevel::Warning, url) || log.Contains(engine::LogLevel::Error, url);
}

class DownloaderFaultThreads : public ::testing::TestWithParam<Downloader> {
protected:
    void SetUp() override { engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork); }
    void TearDown() override { engine::Reachability::Override(std::nullopt); }
};

TEST_P(DownloaderFaultThreads, EachFaultEndsClearlyWithinTheFrameBudgetAndTheRetryRuleHolds) {
    const Downloader& downloader = GetParam();
    for (const HttpFault& fault : engine::test::HttpFaults()) {
        SCOPED_TRACE(fault.name);
        engine::test::RefusingPort refusing;
        std::unique_ptr<FaultyHttpServer> server;
        if (fault.server) server = std::make_unique<FaultyHttpServer>(fault.server);
        const std::string url = server ? server->Url(downloader.path)
                                       : "http://127.0.0.1:" + std::to_string(refusing.port()) + downloader.path;

        engine::test::TemporaryFolder dataDir;
        engine::EngineOptions options = engine::EngineOptions::WithDataDir(dataDir.path());
        options.headless = false;
        options.settings = engine::Settings(nlohmann::json{
            {"web", {{"timeoutSeconds", kTimeoutSeconds}, {"maxBodyBytes", engine::test::kFaultBodyLimit}}},
            {"analytics", {{"collectorUrl", url}, {"firstRetrySeconds", 2}, {"longestRetrySeconds", 300}}}});
        engine::Engine engine(std::move(options));
        engine::LogCapture log;
        const size_t sentBefore = engine::WebRequests::Current().system().sentCount();
        const Started started = downloader.start(url);
        Observed run = Watch(engine, sentBefore);

        ASSERT_TRUE(run.settled) << "the downloader's requests all ended; " << run.sent.size() << " sent";
        ASSERT_GT(run.sent.size(), started.helperRequests);
        run.sent.erase(run.sent.begin(), run.sent.begin() + static_cast<long>(started.helperRequests));
        EXPECT_LT(run.longestFrame, kFrameBudget);
        if (fault.wholeBody && !downloader.readsBody) {
            EXPECT_TRUE(started.tookSomething()) << "a whole answer is the acknowledgement";
            continue;
        }
        EXPECT_FALSE(started.tookSomething()) << "nothing is taken from a broken answer";
        EXPECT_TRUE(WarnedAbout(log, url)) << "a warning names the address";
        if (*fault.error) {
            EXPECT_TRUE(log.Contains(fault.error)) << "and says what went wrong:\n" << Transcript(log);
        }

        // The retry rule: each next request exactly when its gap has passed, and no others.
        const size_t expected = std::min(run.sent.size(), downloader.retryGaps.size() + 1);
        EXPECT_EQ(run.sent.size(), expected) << "no request beyond the rule";
        if (!downloader.retryGaps.empty()) {
            EXPECT_GE(run.sent.size(), 2u) << "it tries again";
        } else {
            EXPECT_EQ(run.sent.size(), 1u) << "it never tries again by itself";
        }
        for (size_t i = 1; i < run.sent.size(); ++i) {
            const std::vector<double>& from = downloader.retryFrom == RetryFrom::PreviousRequest ? run.sent : run.failed;
            ASSERT_GE(from.size(), i);
            EXPECT_NEAR(run.sent[i] - from[i - 1], downloader.retryGaps[i - 1], kTolerance) << "try " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Downloaders, DownloaderFaultThreads, ::testing::ValuesIn(kDownloaders),
                         engine::test::NamedAfterParam());

}  // namespace
}  // namespace game
