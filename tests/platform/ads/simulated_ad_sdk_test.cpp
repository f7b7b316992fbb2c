/*
 * Plays whole ad lifecycles against loopback HTTP servers: a load request goes out, the picture
 * arrives, an overlay or banner appears, and events report each step. Frames advance the engine
 * while short sleeps give the servers real time to answer, so waits are bounded by frame counts.
 * The direct SDK is driven through a shared fixture that records event kinds, and the mediation
 * SDK through a hand-built engine, because its callbacks arrive on another thread and must be
 * queued for the main one.
 */
#include "core/scene/game_object.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/direct_ad_sdk.h"
#include "platform/ads/mediation_ad_sdk.h"
#include "tests/platform/ads/ad_network_server.h"
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace platform {
namespace {

class DirectAdSdkThreads : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = Make("Direct")->AddComponent<DirectAdSdk>();
        sdk->endpoint = networks.Endpoint("direct");
        // The vector has no lock, so this listener relies on the direct SDK raising its events on
        // the thread that steps the frames.
        sdk->AddListener([this](const AdEvent& event) { events.push_back(event.kind); });
    }
    // Steps frames (and lets the loopback server answer) until `done` holds.
    template <class Done>
    bool FramesUntil(Done done, int limit = 600) {
        // The limit of 600 means at least 600 ms of real sleeping before giving up. The condition
        // is tested before each frame, so nothing is stepped if it already holds.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Looks once more, since the last frame may have been the one that fulfilled the
        // condition.
        return done();
    }
    bool Saw(AdEventKind kind) const { return std::count(events.begin(), events.end(), kind) > 0; }

    test::ShippedAdNetworks networks;
    DirectAdSdk* sdk = nullptr;
    std::vector<AdEventKind> events;
};

TEST_F(DirectAdSdkThreads, AnInterstitialLoadsShowsAndClosesOnlyAfterItsCountdown) {
    sdk->Load(AdFormat::Interstitial, "inter");
    ASSERT_TRUE(FramesUntil([&] { return sdk->IsReady("inter"); }));
    EXPECT_TRUE(Saw(AdEventKind::Loaded));

    ASSERT_TRUE(sdk->Show("inter"));
    Frames(1);
    EXPECT_TRUE(Saw(AdEventKind::Displayed));
    EXPECT_TRUE(Saw(AdEventKind::RevenuePaid));
    ASSERT_NE(engine::GameObject::Find(AdOverlay::kObjectName), nullptr);
    EXPECT_NE(engine::GameObject::Find(AdOverlay::kTitleLabel)->GetComponent<engine::Text>()->text.find("play free"),
              std::string::npos);
    EXPECT_FALSE(engine::UiQueries::PressButton(AdOverlay::kCloseButton));  // not yet offered

    // Turns seconds into frames at 60 a second, with two to spare for rounding and the frame that
    // offers the button. A wait of 5 seconds would give 302 frames.
    Frames(static_cast<int>(AdOverlay::kInterstitialClosableAfter * 60) + 2);
    ASSERT_TRUE(engine::UiQueries::PressButton(AdOverlay::kCloseButton));
    Frames(1);
    EXPECT_TRUE(Saw(AdEventKind::Hidden));
    EXPECT_FALSE(Saw(AdEventKind::RewardReceived));
    EXPECT_EQ(engine::GameObject::Find(AdOverlay::kObjectName), nullptr);
    EXPECT_FALSE(sdk->IsReady("inter"));  // one show per load
}

TEST_F(DirectAdSdkThreads, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    for (bool watchToTheEnd : {false, true}) {
        // Both passes use the same ad id and listener, so Hidden from the first pass would
        // otherwise satisfy the check in the second.
        events.clear();
        sdk->Load(AdFormat::RewardedInterstitial, "rewarded");
        ASSERT_TRUE(FramesUntil([&] { return sdk->IsReady("rewarded"); }));
        ASSERT_TRUE(sdk->Show("rewarded"));
        // The early pass watches for 60 frames, one second. The close button already works by
        // then, so leaving early is allowed and costs only the reward.
        Frames(watchToTheEnd ? static_cast<int>(AdOverlay::kRewardedSeconds * 60) + 2 : 60);
        if (watchToTheEnd) {
            EXPECT_EQ(engine::GameObject::Find(AdOverlay::kCountdownLabel)->GetComponent<engine::Text>()->text,
                      AdOverlay::kRewardEarnedText);
        }
        ASSERT_TRUE(engine::UiQueries::PressButton(AdOverlay::kCloseButton));
        Frames(1);
        EXPECT_EQ(Saw(AdEventKind::RewardReceived), watchToTheEnd);
        EXPECT_TRUE(Saw(AdEventKind::Hidden));
    }
}

TEST_F(DirectAdSdkThreads, NoFillARefusedConnectionAndAMissingPictureAreLoadFailures) {
    engine::test::LoopbackHttpServer scripted([](httplib::Server& server) {
        server.Get("/nofill/load", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        // The load itself succeeds here, but the creative names a picture this server has no
        // handler for, so the failure comes from the second request.
        server.Get("/nopicture/load", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(AdCreative{"T", "gone.png", "https://x.example", 0, "USD", AdFormat::Interstitial}.ToJson(),
                                 "application/json");
        });
    });
    engine::test::RefusingPort refusing;
    for (std::string endpoint : {scripted.Url("/nofill"), scripted.Url("/nopicture"),
                                 "http://127.0.0.1:" + std::to_string(refusing.port())}) {
        // Without this, the LoadFailed left by the previous endpoint would end the wait at once
        // and the new endpoint would go untested.
        events.clear();
        sdk->endpoint = endpoint;
        sdk->Load(AdFormat::Interstitial, "inter");
        ASSERT_TRUE(FramesUntil([&] { return Saw(AdEventKind::LoadFailed); })) << endpoint;
        EXPECT_FALSE(sdk->IsReady("inter"));
        EXPECT_FALSE(sdk->IsLoading("inter"));
        // rfind with position 0 can match only at the start, so a result of 0 means the text
        // begins with "failed: ".
        EXPECT_EQ(sdk->lastLoadResults().at("inter").result.rfind("failed: ", 0), 0u);
    }
}

TEST_F(DirectAdSdkThreads, APictureLargerThanTheNetworksLimitIsALoadFailure) {
    sdk->maxPictureSide = 100;  // the shipped interstitials are 480 x 270
    sdk->Load(AdFormat::Interstitial, "inter");
    ASSERT_TRUE(FramesUntil([&] { return Saw(AdEventKind::LoadFailed); }));
    EXPECT_FALSE(sdk->IsReady("inter"));
    // Checks the reason too, as any other load failure would raise the same event.
    EXPECT_NE(sdk->lastLoadResults().at("inter").result.find("larger than 100 pixels a side"), std::string::npos)
        << sdk->lastLoadResults().at("inter").result;
}

TEST_F(DirectAdSdkThreads, BannersSitAtTheirPositionsAndHideAndShow) {
    const int right = sdk->CreateBanner("banner-1", AdPosition::TopRight, {320, 50});
    const int left = sdk->CreateBanner("banner-2", AdPosition::TopLeft, {320, 50});
    // Creating a banner returns its number at once, while its object exists only after the ad has
    // loaded, so both must be awaited before they are dereferenced.
    ASSERT_TRUE(FramesUntil([&] { return sdk->BannerObject(right) && sdk->BannerObject(left); }));
    EXPECT_EQ(sdk->BannerHeightPixels(right), 50);
    sdk->HideBanner(right);
    // Hiding keeps the object and only deactivates it, so showing it again needs no new load.
    EXPECT_FALSE(sdk->BannerObject(right)->activeSelf());
    sdk->ShowBanner(right);
    EXPECT_TRUE(sdk->BannerObject(right)->activeSelf());
    sdk->DestroyBanner(left);
    EXPECT_FALSE(sdk->HasBanner(left));
}

TEST(MediationAdSdkThreads, CallbacksComeOnTheSdksThreadAndReachTheGameThroughTheDispatcher) {
    test::ShippedAdNetworks networks;
    engine::Engine engine;
    engine::GameObject::Create("Dispatcher")->AddComponent<engine::MainThreadDispatcher>();
    auto* sdk = engine::GameObject::Create("Mediation")->AddComponent<MediationAdSdk>();
    sdk->endpoint = networks.Endpoint("mediation");
    const std::thread::id mainThread = std::this_thread::get_id();
    // Starts true and can only be cleared, so a single callback on the main thread fails the test.
    // It is atomic because the listener writes it from the SDK's thread.
    std::atomic<bool> offMainThread{true};
    int loadedOnMain = 0;  // touched on the main thread only
    sdk->AddListener([&](const AdEvent& event) {
        if (std::this_thread::get_id() == mainThread) offMainThread = false;
        if (event.kind == AdEventKind::Loaded) engine::MainThreadDispatcher::Enqueue([&] { ++loadedOnMain; });
    });
    // A plain bool is enough, because the callback only queues the write and the dispatcher
    // carries it out on the main thread.
    bool initialised = false;
    sdk->Initialize([&](const SimulatedAdSdk::AdapterStates&) {
        engine::MainThreadDispatcher::Enqueue([&] { initialised = true; });
    });
    for (int i = 0; i < 600 && !initialised; ++i) {
        engine.Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(initialised);
    sdk->Load(AdFormat::Interstitial, "a");
    sdk->Load(AdFormat::Rewarded, "b");
    for (int i = 0; i < 600 && loadedOnMain < 2; ++i) {
        engine.Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loadedOnMain, 2);
    EXPECT_TRUE(offMainThread);
    // Comes while the counters still exist: the listener holds them by reference, and they are
    // destroyed before the engine that owns the SDK.
    sdk->DrainCallbacks();
}

}  // namespace
}  // namespace platform
