// Every part that stops the game, in the orders a player meets them, with both ad networks:
// after each sequence the game runs at the speed it set itself, no hold is left out, and the
// level's clock moved only in frames where the player could drive.
#include "ads/set_user_access_value_for_ad_networkds.h"
#include "ads/show_ads_periodically_game_play.h"
#include "core/ui/canvas.h"
#include "core/storage/player_prefs.h"
#include "core/ui/text.h"
#include "device/continues_internet_connectivity_controller.h"
#include "gameplay/game_manager_parking_mode.h"
#include "progress/preference_keys.h"
#include "tests/ads/ad_system_fixture.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::Time;

enum class Network { Mediation, Direct };
// Do() carries out each of these. Ad asks for an advert and waits for it, while AdAfterCountdown
// waits for the one a Countdown brings by itself; Close, Resume, Back and ConsentAnswered undo
// what an earlier step started.
enum class Step { Pause, Resume, Ad, Close, Drop, Back, ConsentAsked, ConsentAnswered, Countdown, AdAfterCountdown, LevelEnd };

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};
// GoogleTest finds PrintTo through the argument's namespace and uses it to show the parameter in
// its messages, instead of dumping its bytes.
void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }
void PrintTo(Network network, std::ostream* out) { *out << (network == Network::Mediation ? "mediation" : "direct"); }

std::shared_ptr<const engine::ObjectTemplate> Canvas(const char* name) {
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{name, [](GameObject& root) {
        root.AddComponent<engine::Canvas>();
        GameObject::Create("Label", root.transform())->AddComponent<engine::Text>();
    }});
}

class TimeOwnerThreads : public testing::AdSystemTest,
                         public ::testing::WithParamInterface<std::tuple<Sequence, Network>> {
protected:
    static constexpr float kGameSpeed = 0.5f;  // slow motion: "what the game set" is not 1

    void SetUp() override {
        AdSystemTest::SetUp();
        facade->interstitialAdDelayTime = 1000;  // only the steps' own ads, none on the network's return
        facade->doShowInGameAds = true;
        // Long enough that the level's own adverts wait for the Countdown step, which moves the
        // counter past it.
        facade->inGameAdsDelayTime = 1000;
        facade->isAdmobLimited = network() == Network::Mediation;
        GameObject* level = Make("Level");
        // Kept inactive while the fields below are filled in; the test switches it on once the ad
        // system has loaded.
        level->SetActive(false);
        periodic = level->AddComponent<ShowAdsPeriodicallyGamePlay>();
        periodic->doPauseTimeScale = true;
        periodic->canvasBlackAds_CounterPrefab_ScreenBottom = Canvas("Strip");
        periodic->canvasBlackAds_CounterPrefab_FullScreen = Canvas("FullScreen");
        periodic->canvasBlackAdsPrefab = Canvas("Black");
        noInternetScreen = Make("NoInternetScreen");
        noInternetScreen->SetActive(false);
        watcher = level->AddComponent<ContinuesInternetConnectivityController>();
        watcher->internetConnectivityCanvas = noInternetScreen;
        watcher->waitTimeToCheck = 0.1f;
        // The pause panel's owner: a level controller whose buttons are pressed directly.
        GameObject* controllerObject = Make("LevelController");
        controllerObject->SetActive(false);
        levelController = controllerObject->AddComponent<GameManagerParkingMode>();
    }

    Network network() const { return std::get<1>(GetParam()); }
    // The hold is looked up by name, so these must match the names the ad code uses.
    const char* adHold() const {
        return network() == Network::Mediation ? "mediation full-screen ad" : "direct full-screen ad";
    }

    // One frame, checking that the level's clock stood still if anything held it.
    void Frame() {
        // Read before the frame, because the frame itself may take or drop a hold; it is judged by
        // how it began.
        const bool held = Time::held();
        const double before = Time::timeAsDouble();
        Frames(1);
        // Lets other threads run and real time pass: 600 frames of waiting last at least 0.18 s.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (held) {
            EXPECT_EQ(Time::timeAsDouble(), before) << "the clock ran under " << Time::holds().Names().front();
        } else {
            // Adds up clock time from frames that began without a hold, for the check that the
            // game ran at all.
            drivenSeconds += Time::timeAsDouble() - before;
        }
    }
    template <class Done>
    bool Until(Done done, int limit) {
        // Checks `done` before each frame and once more after the last, so a condition met on the
        // final frame counts. A result of false means the limit ran out, which the LevelEnd step
        // expects.
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    platform::SimulatedAdSdk& Sdk() {
        return network() == Network::Mediation ? static_cast<platform::SimulatedAdSdk&>(*mediationSdk)
                                               : static_cast<platform::SimulatedAdSdk&>(*directSdk);
    }
    // Puts both last adverts far in the past, so the delay of 1000 set above cannot refuse the
    // next one.
    void NoGapInTheWay() { facade->lastTimeInterstitialAdCalled = facade->lastTimeAppOpenAdCalled = -10000; }

    // Carries out one step and checks that it took effect. An ASSERT leaves just this function, so
    // the caller has to ask HasFatalFailure() before the next step.
    void Do(Step step) {
        switch (step) {
            case Step::Pause: levelController->Pause(); break;
            case Step::Resume: levelController->Resume(); break;
            case Step::Ad:
                NoGapInTheWay();
                facade->ShowInterstitialAd(network() == Network::Direct, false);
                [[fallthrough]];
            case Step::AdAfterCountdown:
                ASSERT_TRUE(Until([&] { return Sdk().overlay() && Time::holds().Holds(adHold()); }, 600))
                    << "the ad on screen holds the game";
                break;
            case Step::Close: {
                ASSERT_TRUE(Until([&] { return Overlay() && Overlay()->secondsLeft() <= 0; }, 1200));
                Overlay()->Close();
                // Looks at the advert's hold alone: a pause or a lost connection may still hold
                // the game, as in PauseOverAd.
                ASSERT_TRUE(Until([&] { return !Overlay() && !Time::holds().Holds(adHold()); }, 300));
                break;
            }
            case Step::Drop:
                engine::Reachability::Override(engine::NetworkReachability::NotReachable);
                ASSERT_TRUE(Until([&] { return noInternetScreen->activeSelf(); }, 60));
                break;
            case Step::Back:
                engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
                ASSERT_TRUE(Until([&] { return !noInternetScreen->activeSelf(); }, 60));
                break;
            case Step::ConsentAsked: {
                engine::PlayerPrefs::SetInt(PreferenceKeys::kIsConsentSetted, 0);
                GameObject* panel = Make("ConsentPanel");
                panel->SetActive(false);
                GameObject* object = Make("FirstLaunchConsent");
                object->SetActive(false);
                firstLaunchConsent = object->AddComponent<SetUserAccessValueForAdNetworkds>();
                firstLaunchConsent->consentPanelToEnable = panel;
                object->SetActive(true);
                EXPECT_TRUE(Time::held());
                break;
            }
            case Step::ConsentAnswered: firstLaunchConsent->SetConsentToYes(); break;
            case Step::Countdown:
                NoGapInTheWay();
                // One past the delay, so the countdown is due at once rather than after the full
                // wait.
                periodic->timeCounterToShowAd = facade->inGameAdsDelayTime + 1;
                ASSERT_TRUE(Until([&] { return periodic->CountingDown(); }, 10));
                EXPECT_TRUE(Time::holds().Holds("in-game ad countdown"));
                break;
            case Step::LevelEnd:
                periodic->StopForLevelEnd();
                EXPECT_FALSE(Until([&] { return Sdk().overlay() != nullptr; }, 300)) << "no ad over the result screen";
                break;
        }
        // Ten more frames after each step go through Frame(), so the clock is also checked once
        // the step has settled, and the time driven between steps is counted.
        for (int i = 0; i < 10; ++i) Frame();
    }

    ShowAdsPeriodicallyGamePlay* periodic = nullptr;
    ContinuesInternetConnectivityController* watcher = nullptr;
    GameObject* noInternetScreen = nullptr;
    GameManagerParkingMode* levelController = nullptr;
    // Null until ConsentAsked creates it, so ConsentAnswered must come later in a sequence.
    SetUserAccessValueForAdNetworkds* firstLaunchConsent = nullptr;
    double drivenSeconds = 0;
};

// Plays one sequence on one network and then looks at what is left. The level is switched on after
// loading, and the game's speed is set before the first step, so a part that restores 1 instead of
// 0.5 is caught.
TEST_P(TimeOwnerThreads, TheGameEndsAtItsOwnSpeedWithNoHoldLeftAndItsClockStoodWhileHeld) {
    ASSERT_TRUE(StartedAndLoaded());
    periodic->gameObject()->SetActive(true);
    Time::SetTimeScale(kGameSpeed);
    for (Step step : std::get<0>(GetParam()).steps) {
        Do(step);
        if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(Time::held()) << Time::holds().Names().front();
    EXPECT_EQ(Time::timeScale(), kGameSpeed);
    EXPECT_GT(drivenSeconds, 0) << "the clock ran between the steps that stopped it";
    const double before = Time::timeAsDouble();
    // 60 frames are one second of real time, which at speed 0.5 moves the clock by 0.5 s.
    Frames(60);
    EXPECT_NEAR(Time::timeAsDouble() - before, kGameSpeed, 1e-6) << "the level goes on";
}

using S = Step;
// Pause with advert, drop with advert and drop with pause are each released in both orders,
// because a part that put back a remembered speed could look right in one order and wrong in the
// other. The 11 sequences run on 2 networks, 22 tests in all.
const Sequence kSequences[] = {
    {"AdOverPause", {S::Pause, S::Ad, S::Close, S::Resume}},
    {"PauseOverAd", {S::Ad, S::Pause, S::Close, S::Resume}},
    {"PauseOverAdResumedFirst", {S::Ad, S::Pause, S::Resume, S::Close}},
    {"DropDuringAd", {S::Ad, S::Drop, S::Close, S::Back}},
    {"DropDuringAdBackFirst", {S::Ad, S::Drop, S::Back, S::Close}},
    {"DropDuringPause", {S::Pause, S::Drop, S::Back, S::Resume}},
    {"DropDuringPauseResumedFirst", {S::Pause, S::Drop, S::Resume, S::Back}},
    {"ConsentDuringAd", {S::Ad, S::ConsentAsked, S::Close, S::ConsentAnswered}},
    {"CountdownThenAd", {S::Countdown, S::AdAfterCountdown, S::Close}},
    {"PauseDuringCountdown", {S::Countdown, S::Pause, S::AdAfterCountdown, S::Close, S::Resume}},
    {"LevelEndDuringCountdown", {S::Countdown, S::LevelEnd}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, TimeOwnerThreads,
                         ::testing::Combine(::testing::ValuesIn(kSequences),
                                            ::testing::Values(Network::Mediation, Network::Direct)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) == Network::Mediation ? "_Mediation" : "_Direct");
                         });

}  // namespace
}  // namespace game
