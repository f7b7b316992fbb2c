/*
 * Builds the ad system on two game objects for the SDKs and one for the shared services, all left
 * inactive so that a test can adjust them first. Start activates them, and StartedAndLoaded goes
 * on until both networks hold their interstitial and rewarded ads. The waiting helpers alternate
 * engine frames with short real sleeps, because answers come from servers and a thread outside the
 * frame loop. TearDown removes the engine before it restores the state that outlives a test.
 */
#pragma once

#include "ads/ad_consent_controller.h"
#include "ads/admob_ads_controller.h"
#include "ads/applovin_ads_controller.h"
#include "ads/show_ads_flag_server_download.h"
#include "ads/show_ads_controller.h"
#include "core/flow/coroutine_extensions.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/system/reachability.h"
#include "core/flow/time.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/direct_ad_sdk.h"
#include "platform/ads/mediation_ad_sdk.h"
#include "tests/platform/ads/ad_network_server.h"
#include "tests/support/engine_fixture.h"

#include <chrono>
#include <string>
#include <thread>

namespace game::testing {

// The whole ad system of a run, both networks loading from loopback servers: the shipped
// inventories unless a test points an SDK elsewhere before Start.
class AdSystemTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The region is read here, so a derived fixture has to change it before calling this
        // SetUp.
        engineOptions.settings.Set("ads.consentRegion", region);
        EngineTest::SetUp();
        // These flags are static and may hold what an earlier test left, so they are reset here as
        // well as in TearDown.
        AdmobAdsController::isAdmobInitialized.reset();
        ShowAdsController::isFirstAppOpenAdShown = false;
        engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::GameObject* services = Make("Services");
        // Switched off before any component is added, so none of them starts until Start turns the
        // object on.
        services->SetActive(false);
        services->AddComponent<engine::MainThreadDispatcher>();
        services->AddComponent<engine::CoroutineExtensions>();
        consent = services->AddComponent<AdConsentController>();
        facade = services->AddComponent<ShowAdsController>();
        configuration = services->AddComponent<ShowAdsFlag_ServerDownload>();  // no address: it waits
        facade->showInterstitialAdsFlag = facade->showRewardedAdsFlag = true;

        engine::GameObject* mediationObject = Make("Mediation");
        mediationObject->SetActive(false);
        mediationSdk = mediationObject->AddComponent<platform::MediationAdSdk>();
        mediationSdk->endpoint = networks.Endpoint("mediation");
        mediationSdk->initialisationSeconds = 0.05f;
        mediation = mediationObject->AddComponent<ApplovinAdsController>();
        // The prefixes keep the networks apart: "m-" ids belong to mediation and "d-" ids to the
        // direct SDK, so an IsReady check names one network's ad.
        mediation->InterstitialAdUnitId = "m-inter";
        mediation->RewardedAdUnitId = "m-rewarded";
        mediation->AppOpenAdUnitId = "m-open";
        mediation->BannerAdUnitId_1 = "m-banner-1";
        mediation->BannerAdUnitId_2 = "m-banner-2";

        engine::GameObject* directObject = Make("Direct");
        directObject->SetActive(false);
        directSdk = directObject->AddComponent<platform::DirectAdSdk>();
        directSdk->endpoint = networks.Endpoint("direct");
        directSdk->initialisationSeconds = 0.05f;
        direct = directObject->AddComponent<AdmobAdsController>();
        direct->_interstitialID = "d-inter";
        direct->_rewarded_interstitialID = "d-rewarded";
        direct->appOpenAd_id = "d-open";
        direct->_bannerID = "d-banner-1";
        direct->_bannerID_2 = "d-banner-2";
    }
    void TearDown() override {
        // Drained while the engine and its components still exist. The pointer is null if SetUp
        // stopped before making the SDK.
        if (mediationSdk) mediationSdk->DrainCallbacks();
        // The engine goes before the resets below, so no component is left to set the flags again.
        engine_.reset();
        engine::Reachability::Override(std::nullopt);
        AdmobAdsController::isAdmobInitialized.reset();
        ShowAdsController::isFirstAppOpenAdShown = false;
    }

    // Starts every component, as the scene's activation does.
    void Start() {
        // The services come first, so the consent controller and the facade are active before
        // either network is.
        facade->gameObject()->SetActive(true);
        mediationSdk->gameObject()->SetActive(true);
        directSdk->gameObject()->SetActive(true);
    }
    // Frames of `delta` game seconds, giving the servers and the SDK thread time to answer,
    // until `done` holds.
    template <class Done>
    bool FramesUntil(Done done, int limit = 2000, double delta = 1.0 / 60.0) {
        // The condition is checked before each frame and once more after the last. The defaults
        // allow 2000 frames, about 33 game seconds, with at least one real second of sleep in all.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1, delta);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    bool StartedAndLoaded() {
        Start();
        // Set by hand in place of a download, as the configuration has no address to fetch from.
        configuration->dataDownloadedFromServerFlag = true;
        facade->InitialAdsCallForAllNetworks();
        return FramesUntil([&] {
            // The facade may not take the first call, so it is asked again each frame until its
            // flag says the call was made.
            if (!facade->isInitialAdsCallForAllNetworksAlreadyCalled) facade->InitialAdsCallForAllNetworks();
            return facade->isInitialAdsCallForAllNetworksAlreadyCalled && mediationSdk->IsReady("m-inter") &&
                   mediationSdk->IsReady("m-rewarded") && directSdk->IsReady("d-inter") && directSdk->IsReady("d-rewarded");
        });
    }
    platform::AdOverlay* Overlay() {
        engine::GameObject* object = engine::GameObject::Find(platform::AdOverlay::kObjectName);
        return object ? object->GetComponent<platform::AdOverlay>() : nullptr;
    }
    // Waits out the countdown and presses the overlay's close button.
    bool WatchAndClose() {
        // Up to 200 frames for the overlay to appear, about 3.3 game seconds; none by then counts
        // as failure.
        if (!FramesUntil([&] { return Overlay() != nullptr; }, 200)) return false;
        platform::AdOverlay* overlay = Overlay();
        // 1200 frames give the countdown up to 20 game seconds.
        FramesUntil([&] { return Overlay() && Overlay()->secondsLeft() <= 0; }, 1200);
        overlay->Close();
        // Success means the overlay is gone, not just told to close, so a following ad does not
        // find the old one.
        return FramesUntil([&] { return Overlay() == nullptr; }, 50);
    }

    std::string region = "other";
    // A member of the fixture, so the servers are still there when TearDown destroys the engine.
    platform::test::ShippedAdNetworks networks;
    // These components belong to their game objects, so the pointers must not be used once
    // TearDown has reset the engine.
    AdConsentController* consent = nullptr;
    ShowAdsController* facade = nullptr;
    ShowAdsFlag_ServerDownload* configuration = nullptr;
    platform::MediationAdSdk* mediationSdk = nullptr;
    ApplovinAdsController* mediation = nullptr;
    platform::DirectAdSdk* directSdk = nullptr;
    AdmobAdsController* direct = nullptr;
};

}  // namespace game::testing
