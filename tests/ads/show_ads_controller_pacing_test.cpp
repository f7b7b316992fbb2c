/*
 * Checks when the facade lets a full-screen ad appear, which network shows it, when a reward is
 * paid and how failed loads are retried. Frames advance the game clock, and the pacing tests move
 * the facade's last-shown times into the past instead of waiting. An ad on screen is closed and
 * its unit loaded again before the next request, so that the gap alone decides. The retry tests
 * swap both SDK endpoints for a failing server before Start and read the adapter's attempt
 * counters and in-progress flags.
 */
#include "ads/ad_caller.h"
#include "ads/banner_black_bar_canvas_controller.h"
#include "ads/show_mediation_debugger.h"
#include "core/system/logger.h"
#include "core/ui/rect_transform.h"
#include "core/system/screen.h"
#include "core/ui/text.h"
#include "core/ui/ui_queries.h"
#include "platform/ads/mediation_debugger_panel.h"
#include "progress/data_container.h"
#include "tests/ads/ad_system_fixture.h"

#include <atomic>

namespace game {
namespace {

using testing::AdSystemTest;

class AdPacingThreads : public AdSystemTest {
protected:
    float Now() const { return engine::Time::time(); }
    // Gives the facade a ready panel, inactive at first, so that a test finding it active knows
    // the facade switched it on.
    engine::GameObject* NotAvailablePanel() {
        engine::GameObject* panel = Make("NoAdPanel");
        panel->SetActive(false);
        facade->adNotAvailableCanvasInstance = panel;
        return panel;
    }
};

TEST_F(AdPacingThreads, APlainInterstitialKeepsItsGapFromTheLastInterstitialAndTheLastAppOpenAd) {
    ASSERT_TRUE(StartedAndLoaded());
    // In each row one time is 100 seconds old, far beyond its gap, so the other decides. The rows
    // place the interstitial limit between 7 and 10.1 seconds and the app-open limit between 9 and
    // 10.1.
    struct Case {
        float interstitialAgo, appOpenAgo;
        bool shown;
    } cases[] = {
        {7, 100, false},    // shown at 5, asked at 12
        {10.1f, 100, true}, // asked at 15.1
        {100, 9, false},    // an app-open ad counts as well
        {100, 10.1f, true},
    };
    for (const Case& c : cases) {
        // The counter runs on through all the cases, so the difference is compared.
        const int before = facade->shownAds.interstitial;
        facade->lastTimeInterstitialAdCalled = Now() - c.interstitialAgo;
        facade->lastTimeAppOpenAdCalled = Now() - c.appOpenAgo;
        facade->ShowInterstitialAd(false, false);
        EXPECT_EQ(facade->shownAds.interstitial - before, c.shown ? 1 : 0) << c.interstitialAgo << " " << c.appOpenAgo;
        if (c.shown) {
            EXPECT_FALSE(facade->isCurrentCallIsRewardedCall);
            // The time is stamped during the call: no frame has run since, so it equals the
            // current time.
            EXPECT_FLOAT_EQ(facade->lastTimeInterstitialAdCalled, Now());
            // The next case needs an empty screen and a loaded unit; otherwise a refusal could
            // come from those and not from the gap.
            ASSERT_TRUE(WatchAndClose());
            ASSERT_TRUE(FramesUntil([&] { return mediationSdk->IsReady("m-inter"); }));
        }
    }
}

TEST_F(AdPacingThreads, AnAppOpenAdWaitsFiveSecondsAfterAnyFullScreenAd) {
    facade->showAppOpenAdsFlag = true;
    ASSERT_TRUE(StartedAndLoaded());
    // The first app-open ad loaded in the run shows itself.
    ASSERT_TRUE(FramesUntil([&] { return facade->shownAds.app_open == 1; }));
    ASSERT_TRUE(WatchAndClose());
    ASSERT_TRUE(FramesUntil([&] { return direct->IsAppOpenReadyToShow(); }));
    // Already 1 from the ad that showed itself, so later checks are relative to it.
    const int before = facade->shownAds.app_open;
    // 4.9 and 5.1 seconds lie on either side of the five-second gap.
    facade->lastTimeAppOpenAdCalled = Now() - 4.9f;
    facade->ShowAppOpenAd();
    // One second passes, taking the age from 4.9 to 5.9 seconds. The ad still doesn't show, so a
    // refused request is dropped and not kept until the gap ends.
    Frames(60);
    EXPECT_EQ(facade->shownAds.app_open, before);
    facade->lastTimeAppOpenAdCalled = Now() - 5.1f;
    facade->ShowAppOpenAd();
    // The time is recorded when the ad is asked for, while the shown count may rise some frames
    // later.
    EXPECT_FLOAT_EQ(facade->lastTimeAppOpenAdCalled, Now());
    ASSERT_TRUE(FramesUntil([&] { return facade->shownAds.app_open == before + 1; }, 120));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->closable());  // app-open ads close at once
}

TEST_F(AdPacingThreads, ComingBackFromThePauseShowsAnAppOpenAd) {
    facade->showAppOpenAdsFlag = true;
    ASSERT_TRUE(StartedAndLoaded());
    ASSERT_TRUE(FramesUntil([&] { return facade->shownAds.app_open == 1; }));
    ASSERT_TRUE(WatchAndClose());
    ASSERT_TRUE(FramesUntil([&] { return direct->IsAppOpenReadyToShow(); }));
    Frames(6 * 60);  // past the 5-second gap
    engine().Pause(true);
    // The pause has to be seen by a frame before it is lifted, since the return from it is what
    // brings up the ad. The test itself makes no show call.
    Frames(1);
    EXPECT_TRUE(facade->isApplicationPaused);
    engine().Pause(false);
    ASSERT_TRUE(FramesUntil([&] { return facade->shownAds.app_open == 2; }, 120));
    EXPECT_NE(Overlay(), nullptr);
}

TEST_F(AdPacingThreads, ARewardedRequestInsideItsGapShowsThePanelOnlyWhenAskedAsARewardedAd) {
    ASSERT_TRUE(StartedAndLoaded());
    engine::GameObject* panel = NotAvailablePanel();
    // 20 seconds is inside the rewarded gap, so both requests below are refused. They differ in
    // the panel: the interstitial asked as rewarded fails silently, the rewarded call shows the
    // panel and returns false.
    facade->lastTimeRewardedInterstitialAdCalled = Now() - 20;
    facade->ShowInterstitialAd(false, true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(facade->ShowRewardedAd(false));
    EXPECT_TRUE(panel->activeSelf());
    // Two frames more than the panel's time at 60 frames a second, to allow for rounding at the
    // end of the countdown.
    Frames(static_cast<int>(ShowAdsController::kNotAvailablePanelSeconds * 60) + 2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(facade->shownAds.rewarded + facade->shownAds.interstitial, 0);
}

TEST_F(AdPacingThreads, ARewardedAdPaysWhenWatchedToTheEndAndNotWhenClosedEarly) {
    ASSERT_TRUE(StartedAndLoaded());
    int paid = 0;
    ASSERT_TRUE(facade->ShowRewardedAd(false, [&] { ++paid; }));
    EXPECT_EQ(facade->shownAds.rewarded, 1);
    ASSERT_TRUE(FramesUntil([&] { return Overlay() != nullptr; }));
    Frames(60);
    Overlay()->Close();  // early
    // A payment may come a few frames after the close, so a check made at once would prove
    // nothing.
    Frames(5);
    EXPECT_EQ(paid, 0);

    // The closed ad is used up; the second request needs the unit loaded again.
    ASSERT_TRUE(FramesUntil([&] { return mediationSdk->IsReady("m-rewarded"); }));
    // Puts the previous rewarded ad 31 seconds back, beyond the gap, so the second request isn't
    // refused for coming too soon.
    facade->lastTimeRewardedInterstitialAdCalled = Now() - 31;
    ASSERT_TRUE(facade->ShowRewardedAd(false, [&] { ++paid; }));
    ASSERT_TRUE(WatchAndClose());
    ASSERT_TRUE(FramesUntil([&] { return paid == 1; }, 20));
    // Two ads were shown and one was watched to its end, so a single payment is counted.
    EXPECT_EQ(facade->shownAds.rewards_paid, 1);
}

TEST_F(AdPacingThreads, AnInterstitialShownAsARewardedAdRecordsTheRewardedTimeAndPaysOnItsRevenue) {
    ASSERT_TRUE(StartedAndLoaded());
    // Serves twice: it is old enough for the gap to have passed, and it is a value the clock can't
    // produce, so finding -30 again below shows that this call left the plain interstitial time
    // alone.
    facade->lastTimeInterstitialAdCalled = -30;
    int paid = 0;
    facade->ShowInterstitialAd(false, true, [&] { ++paid; });
    EXPECT_FLOAT_EQ(facade->lastTimeRewardedInterstitialAdCalled, Now());
    EXPECT_FLOAT_EQ(facade->lastTimeInterstitialAdCalled, -30);
    // The revenue arrives with the display, on the SDK's thread, and pays on the main thread.
    ASSERT_TRUE(FramesUntil([&] { return paid == 1; }, 60));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);  // the game stands still under a mediated interstitial
    ASSERT_TRUE(WatchAndClose());
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::timeScale() == 1; }, 20));
    // The reward was paid at display; closing the ad must not pay it a second time.
    EXPECT_EQ(paid, 1);
}

TEST_F(AdPacingThreads, WithoutTheDirectNetworkTheStartUpStepNeverRuns) {
    // Activates the facade and the mediation SDK by hand in place of Start, which would bring up
    // the direct network too.
    facade->gameObject()->SetActive(true);
    mediationSdk->gameObject()->SetActive(true);  // the direct network is never started
    // The configuration flag and the consent are both supplied, leaving the direct network as the
    // condition that isn't met.
    configuration->dataDownloadedFromServerFlag = true;
    consent->GatherConsent(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return mediation->IsInitialized(); }));
    Frames(30);
    facade->InitialAdsCallForAllNetworks();
    EXPECT_FALSE(facade->isInitialAdsCallForAllNetworksAlreadyCalled);
}

// An SDK whose initialisation completes without any adapter's status has not initialised:
// the direct network is marked not started, so no ad is asked of it and the log says why.
TEST_F(AdPacingThreads, ADirectInitialisationWithoutAStatusLeavesTheNetworkNotStarted) {
    directSdk->adapterStates = platform::SimulatedAdSdk::AdapterStates{};
    // Capturing begins before Start so that the message logged during initialisation is among the
    // lines.
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(FramesUntil([&] { return directSdk->IsInitialized() && mediation->IsInitialized(); }));
    Frames(30);
    // An empty optional is different from false: no result has been recorded at all.
    EXPECT_FALSE(AdmobAdsController::isAdmobInitialized.has_value());
    EXPECT_FALSE(direct->IsInterstitialAdAvailable());
    size_t said = 0;
    // Adds 1 for each line whose text matches exactly, so the expectation also catches a message
    // logged twice.
    for (const auto& line : log.Lines()) said += line.text == "Direct ad network initialisation completed without a status";
    EXPECT_EQ(said, 1u);
}

TEST_F(AdPacingThreads, WithInterstitialsOffBannersAreStillRequestedButNothingIsPreloaded) {
    facade->showInterstitialAdsFlag = false;
    facade->showBannerAdsFlag = true;
    Start();
    configuration->dataDownloadedFromServerFlag = true;
    // The call does nothing while its conditions are unmet, so it is repeated every frame until
    // the flag shows that it went through.
    ASSERT_TRUE(FramesUntil([&] {
        facade->InitialAdsCallForAllNetworks();
        return facade->isInitialAdsCallForAllNetworksAlreadyCalled;
    }));
    ASSERT_TRUE(FramesUntil([&] { return direct->HasBannerView(1) && direct->HasBannerView(2); }));
    // One more second, in which a preload would have become visible as loading or ready.
    Frames(60);
    EXPECT_FALSE(directSdk->IsLoading("d-inter") || directSdk->IsReady("d-inter"));
    EXPECT_FALSE(mediationSdk->IsLoading("m-inter") || mediationSdk->IsReady("m-inter"));
}

TEST_F(AdPacingThreads, AnAdCallerAsksWhenItsPanelComesUpAndTheGapsDecideWhatShows) {
    ASSERT_TRUE(StartedAndLoaded());
    engine::GameObject* panel = Make("ResultPanel");
    // The caller makes its requests when it is enabled, so the object stays inactive until the
    // fields are set. The SetActive(true) below is the trigger, and both ads are counted before
    // another frame runs.
    panel->SetActive(false);
    auto* caller = panel->AddComponent<AdCaller>();
    caller->doShowRewardedAdOnEnable = true;
    caller->currentRewardedAdId = 7;
    panel->SetActive(true);
    // The interstitial (direct network first) is shown; the rewarded ad asked in the same
    // frame cannot go on the direct network's screen and is shown by the mediation network.
    EXPECT_EQ(facade->shownAds.interstitial, 1);
    EXPECT_EQ(facade->shownAds.rewarded, 1);
    EXPECT_TRUE(directSdk->overlay() != nullptr);
    EXPECT_TRUE(mediationSdk->overlay() != nullptr);
    EXPECT_EQ(Data_Container::currentRewardedAdId, 7);
    // Static data outlives the fixture, so it is put back for the tests that follow.
    Data_Container::currentRewardedAdId = 0;
}

TEST_F(AdPacingThreads, TheMediationDebuggerListsTheNetworkAndEachUnitsLastLoad) {
    ASSERT_TRUE(StartedAndLoaded());
    engine::GameObject* button = Make("DebuggerButton");
    // Kept inactive while the parts are added, so that the button, image and debugger component
    // are all present when the object comes up.
    button->SetActive(false);
    button->AddComponent<engine::Image>();
    engine::RectTransform::Ensure(button);
    button->AddComponent<engine::Button>();
    button->AddComponent<ShowMediationDebugger>();
    button->SetActive(true);
    button->GetComponent<ShowMediationDebugger>()->ShowMediationDebuggerClicked();
    // The panel is reached by its list's object name. One text holds the heading and a line per
    // unit, so the checks search for substrings.
    engine::GameObject* list = engine::GameObject::Find(platform::MediationDebuggerPanel::kListLabel);
    ASSERT_NE(list, nullptr);
    const std::string text = list->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("Mediation (initialised)"), std::string::npos) << text;
    EXPECT_NE(text.find("m-inter (interstitial): loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("m-rewarded (rewarded): loaded"), std::string::npos) << text;
}

TEST_F(AdPacingThreads, ASingleBannersBarIsItsWidthPlus30AndFiveTallerThanTheBanner) {
    // The bar's width depends on the screen's: 55 % of 1080 is 594, and 30 more makes 624.
    ASSERT_TRUE(engine::Screen::SetResolution(1080, 720, false));
    facade->canvasBlackBarPrefab = std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{
        "Bars", [](engine::GameObject& root) {
            auto* layout = root.AddComponent<BannerBlackBarCanvasController>();
            // `image` points at the layout's own field, so the assignment in the loop stores the
            // new bar in the component. Both fields have to be filled before the layout is used.
            for (auto [name, image] : {std::pair{"Right", &layout->rightImage}, std::pair{"Left", &layout->leftImage}}) {
                engine::GameObject* bar = engine::GameObject::Create(name, root.transform());
                *image = bar->AddComponent<engine::Image>();
            }
        }});
    facade->bannerCountType = BannerCountType::SingleBanner;
    ASSERT_TRUE(StartedAndLoaded());
    direct->RequestBannerAd();
    Frames(2);
    ASSERT_TRUE(facade->canvasBlackBarInstantiateObject);
    auto* layout = facade->canvasBlackBarInstantiateObject->GetComponent<BannerBlackBarCanvasController>();
    ASSERT_NE(layout, nullptr);
    // A single banner uses the right bar and switches the left one off.
    EXPECT_TRUE(layout->rightImage->gameObject()->activeSelf());
    EXPECT_FALSE(layout->leftImage->gameObject()->activeSelf());
    const engine::Vector2 size = engine::RectTransform::Ensure(layout->rightImage->gameObject())->sizeDelta;
    EXPECT_FLOAT_EQ(size.x, 624);  // 30 + 55 % of 1080
    EXPECT_FLOAT_EQ(size.y, direct->BannerHeightPixels(1) + 5);
    // The resolution is set through a static call, so the test leaves 1280 by 720 behind for what
    // runs next.
    engine::Screen::SetResolution(1280, 720, false);
}

// Both networks answer every load with a 500 from here on.
class AdRetryThreads : public AdPacingThreads {
protected:
    // The base SetUp has to run first because it provides the SDK objects. The endpoints are
    // changed before a test calls Start, so even the first load fails.
    void SetUp() override {
        AdPacingThreads::SetUp();
        mediationSdk->endpoint = failing.Url("/networks/mediation");
        directSdk->endpoint = failing.Url("/networks/direct");
    }
    // The game seconds from each load failure to the next load the adapter starts, for
    // `count` failures; the servers' answer times do not count.
    std::vector<float> RetryDelays(int count, const int* attempt, const bool* loading) {
        std::vector<float> delays;
        int seen = 0;
        // -1 means that no failure is waiting for its retry, which keeps one load from being
        // measured again on every step it runs.
        float failedAt = -1;
        FramesUntil(
            [&] {
                if (*attempt != seen) {
                    seen = *attempt;
                    failedAt = Now();
                }
                if (failedAt >= 0 && *loading) {
                    delays.push_back(Now() - failedAt);
                    failedAt = -1;
                }
                return static_cast<int>(delays.size()) >= count;
            },
            6000, 0.1);
        return delays;
    }

    // Atomic because the server's handlers increment the counters on their own threads while the
    // test reads them.
    std::atomic<int> loads{0};  // mediation loads
    std::atomic<int> directLoads{0};
    // Declared after the counters, so it is destroyed before them and no handler can touch a
    // counter that is gone.
    engine::test::LoopbackHttpServer failing{[this](httplib::Server& server) {
        server.Get("/networks/.*", [this](const httplib::Request& request, httplib::Response& response) {
            // A path containing "/mediation/" counts as a mediation load, any other as a direct
            // one.
            ++(request.path.find("/mediation/") != std::string::npos ? loads : directLoads);
            response.status = 500;
        });
    }};
};

TEST_F(AdRetryThreads, InterstitialLoadsAreRetriedAfter2_4_8_16SecondsAndGivenUpAtTheFifthFailure) {
    // Keeps rewarded loads out of `loads`, which is compared before and after the give-up below.
    facade->showRewardedAdsFlag = false;
    Start();
    configuration->dataDownloadedFromServerFlag = true;
    ASSERT_TRUE(FramesUntil([&] {
        facade->InitialAdsCallForAllNetworks();
        return facade->isInitialAdsCallForAllNetworksAlreadyCalled;
    }));
    // Stops at four because the flag stays raised after the fifth failure without a load starting;
    // a fifth measurement would take that for a retry.
    std::vector<float> delays =
        RetryDelays(4, &mediation->interstitialRetryAttempt, &mediation->isInterstitialInProgress);
    ASSERT_EQ(delays.size(), 4u);
    const float expected[] = {2, 4, 8, 16};
    // The wait doubles each time. Sampling every 0.1 s can put a measurement one step off, which
    // the 0.15 s tolerance covers.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(delays[i], expected[i], 0.15f) << "retry " << i + 1;
    ASSERT_TRUE(FramesUntil([&] { return mediation->interstitialRetryAttempt == 5; }));
    const int loadsAtGiveUp = loads.load();
    FramesUntil([] { return false; }, 400, 0.25);  // 100 more seconds
    // Asking for availability must not start a load either; the frames below give one the time to
    // reach the server before the counts are compared.
    EXPECT_FALSE(mediation->IsInterstitialAdAvailable());
    Frames(10);
    EXPECT_EQ(loads.load(), loadsAtGiveUp);
    // The flag remains set after the give-up, so on its own it doesn't mean that a request is
    // under way.
    EXPECT_TRUE(mediation->isInterstitialInProgress);
}

TEST_F(AdRetryThreads, RewardedLoadsWaitSixtyFourSecondsFromTheSeventhRetry) {
    facade->showInterstitialAdsFlag = true;
    Start();
    configuration->dataDownloadedFromServerFlag = true;
    ASSERT_TRUE(FramesUntil([&] {
        facade->InitialAdsCallForAllNetworks();
        return facade->isInitialAdsCallForAllNetworksAlreadyCalled;
    }));
    std::vector<float> delays = RetryDelays(8, &mediation->rewardedRetryAttempt, &mediation->isRewardedInProgress);
    ASSERT_EQ(delays.size(), 8u);
    // Doubles up to 64 at the sixth retry and stays there: the seventh and eighth would otherwise
    // be 128 and 256. The waits add up to 254 s, well within the 600 s that RetryDelays allows.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(delays[i], expected[i], 0.15f) << "retry " << i + 1;
}

TEST_F(AdRetryThreads, ARewardedRequestWithBothNetworksEmptyStartsBothLoadsAndShowsThePanel) {
    Start();
    engine::GameObject* panel = NotAvailablePanel();
    ASSERT_TRUE(FramesUntil([&] { return mediation->IsInitialized() && AdmobAdsController::isAdmobInitialized == true; }));
    mediation->InitializeAllAds();
    Frames(1);
    // Loads from the initialisation may already be counted, so the test looks for growth and not
    // for fixed numbers.
    const int mediationBefore = loads.load(), directBefore = directLoads.load();
    EXPECT_FALSE(facade->ShowRewardedAd(false));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_GT(loads.load(), mediationBefore);
    EXPECT_GT(directLoads.load(), directBefore);
}

}  // namespace
}  // namespace game
