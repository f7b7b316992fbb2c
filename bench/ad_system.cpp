// The ad system's costs: from a request for a ready ad to its overlay on screen (headless:
// the overlay built and one frame run), and what a running ad system (both networks
// initialised, ads loaded, two banners up) adds to a frame, against the same frame
// without it. The networks load from a loopback server of the shipped inventories.
#include "ads/ad_consent_controller.h"
#include "ads/admob_ads_controller.h"
#include "ads/applovin_ads_controller.h"
#include "ads/show_ads_controller.h"
#include "ads/show_ads_flag_server_download.h"
#include "core/flow/coroutine_extensions.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/system/reachability.h"
#include "platform/ads/ad_network_route.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/direct_ad_sdk.h"
#include "platform/ads/mediation_ad_sdk.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace game;
// The game time each frame advances by. It is the same for every benchmark here and independent of
// the real time being measured.
constexpr double kFrame = 1.0 / 60.0;

// The shipped inventories and pictures on 127.0.0.1.
class Networks {
public:
    // Routes and the mount point are set before the server listens. The wait at the end makes sure
    // the server is running before a client asks for an ad or the destructor calls stop.
    Networks() {
        for (const char* name : {"mediation", "direct"}) {
            auto route = platform::AdNetworkRoute::Route(
                platform::AdNetworkRoute::FromFile(std::string(ST_ASSETS_DIR) + "/remote/ads/" + name + ".json"));
            // The handler takes its own copy of `route`, since the loop's variable is gone by the
            // time a request arrives.
            server_.Get(std::string("/networks/") + name + "/.*",
                        [route](const httplib::Request& request, httplib::Response& response) {
                            platform::HttpExchange exchange{request.method, request.path, {}, request.body};
                            // A parameter given more than once keeps its last value, as each
                            // assignment replaces the one before.
                            for (const auto& [key, value] : request.params) exchange.query[key] = value;
                            platform::HttpAnswer answer = route(exchange);
                            response.status = answer.status;
                            // Status 204 means no content, so no body or content type is set for
                            // it.
                            if (answer.status != 204) response.set_content(answer.body, answer.contentType);
                        });
        }
        server_.set_mount_point("/ads", std::string(ST_ASSETS_DIR) + "/remote/ads");
        // The system picks a free port, so runs side by side do not collide; Endpoint builds its
        // URLs from the number kept here.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Networks() {
        // Stopping makes listen_after_bind return, which lets the join finish. The thread must be
        // joined before its object is destroyed, or the program is terminated.
        server_.stop();
        thread_.join();
    }
    std::string Endpoint(const char* name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/networks/" + name;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A started ad system with its first ads loaded.
struct AdSystem {
    // An engine must already exist, and `networks` must outlive the ads that load from it. The
    // benchmarks therefore declare the networks, then the engine, then this, and destruction runs
    // the other way round.
    explicit AdSystem(const Networks& networks) {
        // Fixes the answer to whether there is a network, so the result does not depend on the
        // machine's own connection.
        engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // This flag is static and would carry over from an earlier run, as the library may call a
        // benchmark function several times in one process.
        AdmobAdsController::isAdmobInitialized.reset();
        engine::GameObject* services = engine::GameObject::Create("Services");
        services->AddComponent<engine::MainThreadDispatcher>();
        services->AddComponent<engine::CoroutineExtensions>();
        services->AddComponent<AdConsentController>();
        facade = services->AddComponent<ShowAdsController>();
        auto* configuration = services->AddComponent<ShowAdsFlag_ServerDownload>();
        facade->showInterstitialAdsFlag = facade->showRewardedAdsFlag = facade->showBannerAdsFlag = true;
        // The switches above and this flag are set by hand, in place of a downloaded
        // configuration, and the delays below are zero so that no ad waits for its time.
        configuration->dataDownloadedFromServerFlag = true;
        facade->interstitialAdDelayTime = facade->rewardedAdDelayTime = 0;
        engine::GameObject* m = engine::GameObject::Create("Mediation");
        // The object stays inactive until its endpoint and unit ids are set, so its components are
        // not active with those still empty. The direct network below is built the same way.
        m->SetActive(false);
        mediationSdk = m->AddComponent<platform::MediationAdSdk>();
        mediationSdk->endpoint = networks.Endpoint("mediation");
        mediationSdk->initialisationSeconds = 0;
        auto* mediation = m->AddComponent<ApplovinAdsController>();
        mediation->InterstitialAdUnitId = "m-inter";
        mediation->RewardedAdUnitId = "m-rewarded";
        m->SetActive(true);
        engine::GameObject* d = engine::GameObject::Create("Direct");
        d->SetActive(false);
        directSdk = d->AddComponent<platform::DirectAdSdk>();
        directSdk->endpoint = networks.Endpoint("direct");
        directSdk->initialisationSeconds = 0;
        auto* direct = d->AddComponent<AdmobAdsController>();
        direct->_interstitialID = "d-inter";
        direct->_rewarded_interstitialID = "d-rewarded";
        direct->_bannerID = "d-banner-1";
        direct->_bannerID_2 = "d-banner-2";
        d->SetActive(true);
        // The first ads call is repeated every turn until the facade marks it as made. The wait
        // then goes on until the rewarded ad, the interstitial and the second banner are there.
        Until([&] {
            facade->InitialAdsCallForAllNetworks();
            return facade->isInitialAdsCallForAllNetworksAlreadyCalled && mediationSdk->IsReady("m-rewarded") &&
                   directSdk->IsReady("d-inter") && direct->HasBannerView(2);
        });
    }
    ~AdSystem() {
        mediationSdk->DrainCallbacks();
        // The override is global state, so it is lifted here to keep it out of the next benchmark.
        engine::Reachability::Override(std::nullopt);
    }
    template <class Done>
    void Until(Done done) {
        // Bounded to 5000 turns, at least one second of sleeping in all. The short sleep gives the
        // server's thread time to answer. The caller is not told whether `done` or the bound ended
        // the wait.
        for (int i = 0; i < 5000 && !done(); ++i) {
            engine::Engine::Current().Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    ShowAdsController* facade = nullptr;
    platform::MediationAdSdk* mediationSdk = nullptr;
    platform::DirectAdSdk* directSdk = nullptr;
};

// The timed part is the request, one frame and the search for the overlay. Closing the ad and
// loading the next one happen with the clock paused.
void BM_ReadyRewardedAdRequestToOverlay(benchmark::State& state) {
    Networks networks;
    engine::Engine engine;
    AdSystem ads(networks);
    for (auto _ : state) {
        const bool shown = ads.facade->ShowRewardedAd(false);
        engine.Frame(kFrame);
        if (!shown || !engine::GameObject::Find(platform::AdOverlay::kObjectName)) {
            state.SkipWithError("no overlay came up");
            break;
        }
        state.PauseTiming();
        // `done` also does the closing: it asks any overlay still up to close, then waits until
        // none is left and a new rewarded ad is ready, so each iteration starts from the same
        // state.
        ads.Until([&] {
            if (auto* object = engine::GameObject::Find(platform::AdOverlay::kObjectName))
                object->GetComponent<platform::AdOverlay>()->Close();
            return !engine::GameObject::Find(platform::AdOverlay::kObjectName) && ads.mediationSdk->IsReady("m-rewarded");
        });
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone,
// leaving out the reload between shows.
BENCHMARK(BM_ReadyRewardedAdRequestToOverlay)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The baseline to subtract from the frame with the running ad system. Three frames run first, so
// start-up work stays out of the timing.
void BM_FrameWithoutAdSystem(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject::Create("Services")->AddComponent<engine::MainThreadDispatcher>();
    engine.RunFrames(3, kFrame);
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWithoutAdSystem)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningAdSystem(benchmark::State& state) {
    Networks networks;
    engine::Engine engine;
    // Loading finishes in this constructor, ahead of the timed loop. The frames it runs meanwhile
    // serve as the warm-up.
    AdSystem ads(networks);
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWithRunningAdSystem)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
