/*
 * Plays mission levels to their end and checks what each result pays, unlocks, stores and shows. A
 * test writes the stored progress and the level setup, calls StartLevel, ends the run through
 * MissionComplete, MissionFail, WaterEnter or the clock, then advances time and reads preferences,
 * coins and panels. The order matters, as a level starts on the values already stored. A run takes
 * one result, and later ones are ignored; rewards and unlocks are stored at once, while the
 * overlays follow after a delay. Tests with a table call Fresh before each case.
 */
#include "core/system/logger.h"
#include "progress/preference_keys.h"
#include "tests/gameplay/mission_level.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

int Pref(const std::string& key) { return PlayerPrefs::GetInt(key, 0); }

TEST_F(MissionLevelTest, SuccessPaysTheRewardAndUnlocksPerTheRules) {
    struct Case {
        int level;
        int unlockedBefore;
        int unlockedAfter;
        bool achievement4;
        bool achievement6;
    };
    // Finishing the level whose number equals the unlocked one raises it by one, up to 19.
    // Achievement 4 is offered when the result is 4 and achievement 6 when it is 14: 3 becomes 4
    // and offers the fourth, 13 becomes 14 and offers the sixth.
    const Case cases[] = {
        {3, 3, 4, true, false},     // next level unlocked, fourth unlock
        {19, 19, 19, false, false}, // never above 19
        {18, 18, 19, false, false},
        {13, 13, 14, false, true},
        {2, 14, 14, false, true},   // replay: unchanged, the test still runs on 14
        {0, 5, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlockedBefore));
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, c.level);
        PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, c.unlockedBefore);
        PlayerPrefs::SetInt(PreferenceKeys::kCoins, 1000);
        StartLevel();
        level().MissionComplete();
        level().MissionComplete();  // a second success changes nothing
        // One reward over the starting 1000; a second payment would show here as twice the reward.
        EXPECT_EQ(Coins(), 1000 + setup.levelReward);
        EXPECT_EQ(Pref(PreferenceKeys::kLevelsUnlocked), c.unlockedAfter);
        EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(4)), c.achievement4 ? 1 : 0);
        EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(6)), c.achievement6 ? 1 : 0);
        EXPECT_TRUE(level().confettiObj->activeSelf());
        EXPECT_FALSE(level().followCamera->enabled());
        // The slow-motion camera sits on the follow camera's own object, so one is switched off as
        // the other is switched on.
        EXPECT_TRUE(level().followCamera->GetComponent<LevelSlowMoCamera>()->enabled());
    }
}

TEST_F(MissionLevelTest, ClaimedAchievementsAreNotOfferedAgain) {
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 3);
    PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, 3);
    // Going from 3 to 4 would offer this achievement; the claimed mark holds back the offer but
    // not the unlock.
    PlayerPrefs::SetInt(PreferenceKeys::AchievementClaimed(4), 1);
    StartLevel();
    level().MissionComplete();
    EXPECT_EQ(Pref(PreferenceKeys::kLevelsUnlocked), 4);
    EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(4)), 0);
}

// Every value the label shows, in order, until the overlay's figures are final.
std::vector<std::string> Watch(engine::Text& label, int frames, const std::function<void(int)>& run) {
    std::vector<std::string> seen;
    for (int frame = 0; frame < frames; ++frame) {
        run(1);
        // Only a change is kept, so a figure that stays for many frames gives one entry; blank
        // text before the count is passed over.
        if (!label.text.empty() && (seen.empty() || seen.back() != label.text)) seen.push_back(label.text);
    }
    return seen;
}

// Builds the expected run of figures: from, in steps, up to and including to, then the final one.
// Counting(2, 2, 100, 120) gives 2, 4 and so on to 100, then 120. The step must be above zero or
// the loop would not end.
std::vector<std::string> Counting(int from, int step, int to, int final) {
    std::vector<std::string> values;
    for (int v = from; v <= to; v += step) values.push_back(std::to_string(v));
    values.push_back(std::to_string(final));
    return values;
}

TEST_F(MissionLevelTest, SuccessOverlayCountsTheRewardUpThenShowsItExactly) {
    struct Case {
        int reward;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {120, Counting(2, 2, 100, 120)},
        {30, Counting(1, 1, 29, 30)},
        {0, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Fresh();
        setup.levelReward = c.reward;
        StartLevel();
        level().MissionComplete();
        // Stops just short of the overlay, so that the watch below catches the count from its
        // first figure.
        Seconds(3.9);
        EXPECT_FALSE(level().missionCompletePanel->activeSelf());
        EXPECT_FALSE(level().gameplayPanel->activeSelf());
        auto seen = Watch(*level().levelCompleteRewardText, 300, [this](int n) { Frames(n); });
        EXPECT_TRUE(level().missionCompletePanel->activeSelf());
        EXPECT_FALSE(level().vehicleObj->activeSelf());
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(level().levelReward, c.reward);
        EXPECT_EQ(level().coinsTextGameComplete->text, std::to_string(Coins()));
    }
}

TEST_F(MissionLevelTest, PlayTimeAndEarningsAreCountedOncePerRun) {
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 500);
    PlayerPrefs::SetInt(PreferenceKeys::kGameTime, 590);
    PlayerPrefs::SetInt(PreferenceKeys::kGameEarnings, 49900);
    StartLevel();
    Seconds(12);
    level().MissionComplete();
    EXPECT_EQ(Pref(PreferenceKeys::kGameTime), 602);
    EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(1)), 1);
    EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(3)), 0);
    // The earnings are stored with the coins they add to, so no kill can part them; the
    // achievement they earn is offered when the overlay's figures are final.
    EXPECT_EQ(Pref(PreferenceKeys::kGameEarnings), 50020);
    EXPECT_EQ(Coins(), 620);
    EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(5)), 0);
    Seconds(8);
    EXPECT_EQ(Pref(PreferenceKeys::kGameEarnings), 50020);
    EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(5)), 1);
    // Leaving the result later adds only the time spent on it.
    Seconds(5);
    level().Home();
    Frames(kLoadingFrames);
    // Eight and five seconds on the result add 13 to 602. Counting the run's first 12 again would
    // give 627.
    EXPECT_EQ(Pref(PreferenceKeys::kGameTime), 615);
}

TEST_F(MissionLevelTest, ClaimedEarningsAchievementStopsTheEarningsTotal) {
    PlayerPrefs::SetInt(PreferenceKeys::AchievementClaimed(5), 1);
    PlayerPrefs::SetInt(PreferenceKeys::kGameEarnings, 70);
    StartLevel();
    level().MissionComplete();
    Seconds(8);
    // The reward of 120 is not added once the achievement is claimed; otherwise this would read
    // 190.
    EXPECT_EQ(Pref(PreferenceKeys::kGameEarnings), 70);
    EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(5)), 0);
}

TEST_F(MissionLevelTest, FailureShowsItsReasonAndTheOverlayASecondLater) {
    struct Case {
        int reason;
        const char* text;
    };
    // Of these reasons only 0 reads as a general failure; 7, which has no text of its own here,
    // reads like 1.
    for (const Case& c : {Case{0, "Level Failed"}, Case{1, "Time's Up"}, Case{7, "Time's Up"}}) {
        SCOPED_TRACE(c.reason);
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCoins, 250);
        PlayerPrefs::SetInt(PreferenceKeys::kGameEarnings, 10);
        StartLevel();
        level().StartGame();
        level().MissionFail(c.reason);
        level().MissionFail(0);      // the first result wins
        level().MissionComplete();  // and success after it is ignored
        EXPECT_EQ(level().failReasonText->text, c.text);
        EXPECT_EQ(level().coinsTextGameover->text, "250");
        EXPECT_FALSE(level().gameplayPanel->activeSelf());
        EXPECT_EQ(Coins(), 250);
        EXPECT_EQ(Pref(PreferenceKeys::kGameEarnings), 10) << "a run that earned nothing adds nothing";
        EXPECT_FALSE(level().missionFailPanel->activeSelf());
        Seconds(1.1);
        EXPECT_TRUE(level().missionFailPanel->activeSelf());
        EXPECT_FALSE(level().vehicleObj->activeSelf());
        // The countdown is stopped.
        const std::string time = level().timerText->text;
        // The text is taken after the failure and compared three seconds later, long enough for a
        // running clock to change it.
        Seconds(3);
        EXPECT_EQ(level().timerText->text, time);
    }
}

TEST_F(MissionLevelTest, WaterShowsTheBannerThenFailsThreeSecondsLater) {
    StartLevel();
    level().StartGame();
    // Gives the bus a position of its own, so the splash check below shows that the place comes
    // from the vehicle.
    level().vehicleObj->transform()->SetPosition({7, 0, 3});
    level().WaterEnter();
    EXPECT_TRUE(level().failText->gameObject()->activeSelf());
    EXPECT_EQ(level().failText->text, "You Can't Drive Bus in Water");
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    EXPECT_TRUE(level().waterSplash->activeSelf());
    EXPECT_EQ(level().waterSplash->transform()->position(), (Vector3{7, 0, 3}));
    EXPECT_FALSE(level().followCamera->enabled());
    // 2.9 and then 3.1 seconds close in on the three-second delay; the panel takes another second
    // after the failure itself.
    Seconds(2.9);
    EXPECT_FALSE(level().isGameOver);
    Seconds(0.2);
    EXPECT_TRUE(level().isGameOver);
    EXPECT_EQ(level().failReasonText->text, "Level Failed");
    Seconds(1);
    EXPECT_TRUE(level().missionFailPanel->activeSelf());
    EXPECT_FALSE(level().failText->gameObject()->activeSelf());
}

TEST_F(MissionLevelTest, CountdownEndingDuringTheWaterDelayShowsTimesUp) {
    setup.levelTime = 1;  // runs out two seconds after the bus is placed
    StartLevel();
    // Water starts its three-second delay, but the clock ends after two and its result comes
    // first, so the later water failure is ignored.
    level().WaterEnter();
    Seconds(4);
    EXPECT_EQ(level().failReasonText->text, "Time's Up");
}

TEST_F(MissionLevelTest, FailureOverlaySaysWhichRuleEndedTheRun) {
    struct Case {
        const char* name;
        int levelTime;
        bool water;
        const char* says;  // a word the line must have; empty: no line at all
    };
    const Case cases[] = {
        {"water", 100, true, "water"},
        {"time", 1, false, "clock"},
        {"water, then the clock during the delay", 1, true, "clock"},
        {"a failure no rule explained", 100, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        setup.levelTime = c.levelTime;
        StartLevel();
        level().StartGame();
        if (c.water) level().WaterEnter();
        // Only the last case fails by a direct call; the others are ended by the water delay or by
        // the clock.
        if (!c.water && c.levelTime > 1) level().MissionFail(LevelController::kGeneralFailure);
        Seconds(4.5);
        ASSERT_TRUE(level().isGameOver);
        const std::string& why = level().failWhyText->text;
        if (*c.says)
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        else
            EXPECT_EQ(why, "");
        // The heading of the rules stays as it was.
        EXPECT_EQ(level().failReasonText->text, c.levelTime == 1 ? "Time's Up" : "Level Failed");
    }
}

TEST_F(MissionLevelTest, WaterAfterSuccessChangesNothing) {
    StartLevel();
    level().MissionComplete();
    level().WaterEnter();
    EXPECT_FALSE(level().failText->gameObject()->activeSelf());
    Seconds(4);
    EXPECT_FALSE(level().missionFailPanel->activeSelf());
}

TEST_F(MissionLevelTest, TripleRewardPaysTwiceMoreOnce) {
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 1000);
    StartLevel();
    level().MissionComplete();
    Seconds(8);
    EXPECT_EQ(Coins(), 1120);
    // No ad network has an ad: the panel says so and nothing is paid.
    engine::GameObject* panel = engine::GameObject::Create("no ad");
    ShowAdsController::instance->adNotAvailableCanvasInstance = panel;
    level().WatchVideoFor3xCoins();
    // The request notes which reward is meant, and the coins move only when RewardUser is called.
    EXPECT_EQ(level().currentReward, GameManager::TripleCoins);
    EXPECT_TRUE(panel->activeSelf());
    ShowAdsController::instance->RewardedAdCompleted();
    EXPECT_EQ(Coins(), 1120);

    level().RewardUser();  // as a watched ad reports it
    // Twice the reward of 120 on top of 1120, which makes three rewards in all, as the 360 in the
    // label says.
    EXPECT_EQ(Coins(), 1360);
    EXPECT_EQ(level().levelCompleteRewardText->text, "360");
    EXPECT_EQ(level().coinsTextGameComplete->text, "1360");
    EXPECT_FALSE(level().tripleRewardButton->interactable);
}

TEST_F(MissionLevelTest, SkipLevelRewardUnlocksAndStartsTheNextLevel) {
    struct Case {
        int level;
        int unlocked;
        int storedLevel;
        int storedUnlocked;
        const char* scene;
    };
    // Level 6 moves to 7 and unlocks it; replaying 2 with 9 unlocked moves to 3 and leaves the 9;
    // 19 is the last, so nothing moves and the menu opens.
    const Case cases[] = {{6, 6, 7, 7, "GamePlay"}, {2, 9, 3, 9, "GamePlay"}, {19, 19, 19, 19, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, c.level);
        PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, c.unlocked);
        StartLevel();
        level().MissionFail(0);
        level().WatchVideoForSkipLevel();
        EXPECT_EQ(level().currentReward, GameManager::SkipLevel);
        level().RewardUser();
        EXPECT_EQ(Pref(PreferenceKeys::kCurrentLevel), c.storedLevel);
        EXPECT_EQ(Pref(PreferenceKeys::kLevelsUnlocked), c.storedUnlocked);
        Frames(kLoadingFrames);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

}  // namespace
}  // namespace game::testing
