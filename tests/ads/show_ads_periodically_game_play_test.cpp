/*
 * Steps the periodic in-game ad and its on-screen timer through simulated frames with both ad
 * networks loaded. SetUp builds an inactive level with the two components and their canvases, and
 * StartLevel waits for the networks before activating it, so the interval counter begins at a
 * known moment. The tests then run frames until the countdown is on and look at its label, the
 * time scale, the number of interstitials shown and the timer's text and bar. The facade's
 * interval and timestamps, the global time scale and the reachability override are the shared
 * state they steer by.
 */
#include "ads/next_ad_timer_ui_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "tests/ads/ad_system_fixture.h"

#include <memory>

namespace game {
namespace {

using engine::GameObject;

// A countdown canvas as the scenes make it: a label under its root.
std::shared_ptr<const engine::ObjectTemplate> CountdownCanvas(const char* name) {
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{name, [](GameObject& root) {
        root.AddComponent<engine::Canvas>();
        GameObject::Create("Label", root.transform())->AddComponent<engine::Text>();
    }});
}

// Both networks loaded from loopback servers, the level's periodic ads and its timer.
class InGameAdsThreads : public testing::AdSystemTest {
protected:
    void SetUp() override {
        AdSystemTest::SetUp();
        GameObject* level = Make("Level");
        // Inactive while the fields are filled in, so the components first run with their canvases
        // and widgets in place.
        level->SetActive(false);
        periodic = level->AddComponent<ShowAdsPeriodicallyGamePlay>();
        periodic->canvasBlackAds_CounterPrefab_ScreenBottom = CountdownCanvas("Strip");
        periodic->canvasBlackAds_CounterPrefab_FullScreen = CountdownCanvas("FullScreen");
        periodic->canvasBlackAdsPrefab = CountdownCanvas("Black");
        timer = level->AddComponent<NextAdTimerUIController>();
        timer->adTimerPanel = Make("TimerPanel");
        timer->adTimerPanel->SetActive(false);
        timer->fillerBar = Make("Bar")->AddComponent<engine::Image>();
        timer->secondsValueText = Make("Seconds")->AddComponent<engine::Text>();
        facade->doShowInGameAds = true;
        facade->inGameAdsDelayTime = 90;
    }
    // The networks ready, then the level: its counter starts from here.
    void StartLevel() {
        ASSERT_TRUE(StartedAndLoaded());
        periodic->gameObject()->SetActive(true);
    }
    // Falls back to a marker when no label is set, so a failed comparison prints it instead of the
    // test crashing on a null pointer.
    std::string CountdownText() const {
        return periodic->timeCounterTextComponent ? periodic->timeCounterTextComponent->text : "<no label>";
    }

    ShowAdsPeriodicallyGamePlay* periodic = nullptr;
    NextAdTimerUIController* timer = nullptr;
};

TEST_F(InGameAdsThreads, TheCountdownStartsInTheFirstFrameAfterTheIntervalAndTheAdComesTwoAndAHalfRealSecondsLater) {
    StartLevel();
    const int before = facade->shownAds.interstitial;
    float counterBefore = 0;  // the counter before the frame the countdown started in
    // The predicate stores the counter whenever it finds no countdown, so once it returns true the
    // stored value is that of the check before. At 60 Hz 20000 frames are about 333 s, ample for a
    // 90 s interval.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (periodic->CountingDown()) return true;
            counterBefore = periodic->timeCounterToShowAd;
            return false;
        },
        20000));
    // Together these two pin the start to one frame: the counter was still within 90, and one more
    // step of 1/60 s takes it past.
    EXPECT_LE(counterBefore, 90);
    EXPECT_GT(counterBefore + 1.0f / 60, 90) << "the first frame past the interval";
    EXPECT_LT(periodic->timeCounterToShowAd, 0.1f) << "counted again from 0";
    ASSERT_TRUE(periodic->canvasBlackAdsCounterInstantiateObject);
    EXPECT_EQ(periodic->canvasBlackAdsCounterInstantiateObject->name(), "Strip") << "the game goes on: the strip";
    EXPECT_EQ(CountdownText(), "Ad.Loading. \nAd. Will Show in <color=\"red\">2</color> Seconds");
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Frames(72);  // 1.2 s
    EXPECT_EQ(CountdownText(), "Ad.Loading. \nAd. Will Show in <color=\"red\">1</color> Seconds");
    // By now 72 + 75 = 147 frames have passed, 2.45 s; the next 4 make 151, about 2.52 s, so the
    // ad falls due between the two checks.
    Frames(75);  // 1.25 s of the next 1.3
    EXPECT_EQ(facade->shownAds.interstitial, before);
    Frames(4);
    EXPECT_EQ(facade->shownAds.interstitial, before + 1);
    // The countdown canvas is switched off and not destroyed, so the pointer can still be read
    // after the ad has come.
    EXPECT_FALSE(periodic->canvasBlackAdsCounterInstantiateObject->activeSelf());
    EXPECT_TRUE(WatchAndClose());
}

TEST_F(InGameAdsThreads, FrozenTheFullScreenCountdownShowsTwoThenOneInRedAndTheGameStandsStillUntilTheAd) {
    periodic->doPauseTimeScale = true;
    StartLevel();
    // A speed other than 1 tells restoring the old scale from simply setting it to 1. At half
    // speed 90 game seconds take 180 real ones, 10800 frames, still inside the limit.
    engine::Time::SetTimeScale(0.5f);  // slow motion when the countdown comes
    ASSERT_TRUE(FramesUntil([&] { return periodic->CountingDown(); }, 20000));
    EXPECT_EQ(periodic->canvasBlackAdsCounterInstantiateObject->name(), "FullScreen");
    EXPECT_EQ(CountdownText(), "Ad. Will Show in <color=\"red\">2</color> Sec...");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const float frozenAt = engine::Time::time();
    // 80 frames are about 1.33 s, past the change from 2 to 1 at 1.2 s but short of the ad at 2.5
    // s.
    Frames(80);
    EXPECT_EQ(CountdownText(), "Ad. Will Show in <color=\"red\">1</color> Sec...");
    EXPECT_EQ(engine::Time::time(), frozenAt) << "real-time waits: the game clock stands";
    ASSERT_TRUE(FramesUntil([&] { return !periodic->CountingDown(); }, 100));
    // Holds are told apart by name, so the countdown's can be gone while the clock is still held.
    EXPECT_FALSE(engine::Time::holds().Holds("in-game ad countdown"));
    EXPECT_TRUE(engine::Time::held()) << "the ad holds the game in its turn";
    EXPECT_TRUE(WatchAndClose());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the speed of before, not 1";
    // No game second passed under the countdown and the ad: the timer shows the new interval
    // all the same, not the 3 seconds it showed as the countdown began.
    EXPECT_EQ(timer->secondsValueText->text, "93 SEC");
    EXPECT_EQ(timer->fillerBar->fillAmount(), 0);
}

TEST_F(InGameAdsThreads, APlainInterstitialFromAButtonPutsTheNextInGameAdAnIntervalAfterIt) {
    StartLevel();
    // The button's ad comes at 60 of the 90 seconds. Without a restart the countdown would follow
    // some 30 s later; the checks below want the full 90 counted from that ad.
    ASSERT_TRUE(FramesUntil([&] { return periodic->timeCounterToShowAd >= 60; }, 20000));
    facade->ShowInterstitialAd(true, false);  // a button's
    ASSERT_TRUE(WatchAndClose());
    const float shownAt = facade->lastTimeInterstitialAdCalled;
    ASSERT_TRUE(FramesUntil([&] { return periodic->CountingDown(); }, 20000));
    EXPECT_GT(engine::Time::time(), shownAt + facade->inGameAdsDelayTime);
    EXPECT_LT(engine::Time::time(), shownAt + facade->inGameAdsDelayTime + 0.1f);
}

TEST_F(InGameAdsThreads, OfflineNeitherTheCounterNorTheBarMovesAndTheTextKeepsItsValue) {
    StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return periodic->timeCounterToShowAd >= 30; }, 20000));
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    const float counter = periodic->timeCounterToShowAd;
    Frames(70);  // the timer's once-a-second refresh shows where the counter stopped
    const float fill = timer->fillerBar->fillAmount();
    const std::string text = timer->secondsValueText->text;
    // The remainder is cut to whole seconds before the 3 is added: a counter of 30.25 leaves
    // 59.75, cut to 59, shown as 62 SEC.
    EXPECT_EQ(text, std::to_string(static_cast<int>(90 - counter) + 3) + " SEC");
    Frames(600);
    EXPECT_EQ(periodic->timeCounterToShowAd, counter);
    EXPECT_EQ(timer->fillerBar->fillAmount(), fill);
    EXPECT_EQ(timer->secondsValueText->text, text);
    EXPECT_TRUE(timer->adTimerPanel->activeSelf());
}

// The timer alone, its counter set by hand and held still offline.
TEST_F(InGameAdsThreads, TheTimerShowsTheSecondsLeftPlusThreeWithinZeroToFiveHundred) {
    Start();
    periodic->gameObject()->SetActive(true);
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    struct Case {
        float interval;
        float counter;
        const char* shown;
        float fill;
    };
    // Half way, 90 - 45 + 3 gives 48 and the bar stands at 45/90. At 92.5 the remainder -2.5 is
    // cut towards zero to -2, so 1 is shown; adding 3 before the cut would give 0. At 200 the sum
    // is negative and stops at 0, and 1003 stops at 500.
    for (const Case c : {Case{90, 0, "93 SEC", 0}, Case{90, 45, "48 SEC", 0.5f}, Case{90, 92.5f, "1 SEC", 1},
                         Case{90, 93, "0 SEC", 1}, Case{90, 200, "0 SEC", 1}, Case{1000, 0, "500 SEC", 0}}) {
        SCOPED_TRACE(c.shown);
        facade->inGameAdsDelayTime = c.interval;
        periodic->timeCounterToShowAd = c.counter;
        // Makes the refresh due at once, so a single frame is enough to show the new values.
        timer->waitTime = 0;
        Frames(1);
        EXPECT_EQ(timer->secondsValueText->text, c.shown);
        EXPECT_FLOAT_EQ(timer->fillerBar->fillAmount(), c.fill);
    }
    facade->doShowInGameAds = false;
    Frames(70);
    EXPECT_FALSE(timer->adTimerPanel->activeSelf()) << "hidden while in-game ads are off";
}

}  // namespace
}  // namespace game
