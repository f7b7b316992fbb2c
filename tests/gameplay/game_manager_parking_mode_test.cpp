/*
 * Plays parking levels from creation to the ways out of them: the finish, barrier hits, the clock,
 * the skip reward, the menu buttons and a setup that cannot be played. The level number and unlock
 * count have preference keys of their own, and some tests set or read the mission keys too, to
 * show that the two are kept apart. StartLevel creates the vehicle and starts the countdown, and
 * StartGame then ends the briefing. Hits and finishes come from the fixture's HitBarrier and
 * DriveIntoFinish, not from calls to the result methods. Coins and unlocks are stored at the
 * finish, while the overlays wait for the clock.
 */
#include "core/system/logger.h"
#include "gameplay/level_links.h"
#include "progress/preference_keys.h"
#include "tests/gameplay/parking_level.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using engine::Time;

// Keys never written read as 0, which the skip test relies on for the mission keys.
int Pref(const std::string& key) { return PlayerPrefs::GetInt(key, 0); }

TEST_F(ParkingLevelTest, CreationShowsTheLevelNumberAndStandsTheVehicleAtTheStartDuringTheBriefing) {
    struct Case {
        int level;
        const char* shown;
    };
    // The label counts from one and the stored number from zero, so 6 is shown as LEVEL 7.
    for (const Case& c : {Case{0, "LEVEL 1"}, Case{6, "LEVEL 7"}}) {
        SCOPED_TRACE(c.shown);
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, c.level);
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 3);  // the mission level plays no part here
        StartLevel();
        ASSERT_TRUE(GameManagerParkingMode::instance);
        EXPECT_EQ(level().levelNo->text, c.shown);
        EXPECT_EQ(level().currentLevel, c.level);
        ASSERT_TRUE(level().vehicleObj);
        EXPECT_EQ(level().vehicleObj->transform()->position(), kStart);
        EXPECT_LT(engine::Quaternion::Angle(level().vehicleObj->transform()->rotation(),
                                            engine::Quaternion::Euler(0, kStartYaw, 0)), 0.01f);
        EXPECT_EQ(level().followCamera->target.get(), level().vehicleObj->transform());
        EXPECT_EQ(LevelLinks::ParkingVehicle(), level().vehicleObj.get()) << "a carrier takes the level's vehicle";
        EXPECT_TRUE(level().dayLight->activeSelf());
        EXPECT_EQ(SoundManager::instance->bgAudioSource->volume, 0.4f);
        EXPECT_TRUE(level().objectivePanel->activeSelf());
        EXPECT_FALSE(level().gameplayPanel->activeSelf());
        EXPECT_FALSE(level().levelInfo->parkingPoint->activeSelf());
    }
    // The countdown runs from creation on, while the objective is typed.
    Seconds(2.1);
    // This is still the level of the last case. StartGame has not been called, so the clock runs
    // without it.
    EXPECT_EQ(level().timerText->text, "1 : 29");
    EXPECT_FALSE(level().writeText->text.empty());

    level().StartGame();
    EXPECT_TRUE(level().levelInfo->parkingPoint->activeSelf());
    EXPECT_FALSE(level().objectivePanel->activeSelf());
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    EXPECT_EQ(engine::AudioLog::Current().Count("journeystart"), 1u);
}

TEST_F(ParkingLevelTest, ThreeBarrierHitsTakeTheHeartsFromTheLastAndTheFourthFailsTheLevel) {
    StartLevel();
    level().StartGame();
    HitBarrier();
    // Hearts go from the end of the row: one hit clears index 2, the next 1, the third 0.
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, false}));
    HitBarrier();
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, false, false}));
    HitBarrier();
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{false, false, false}));
    // No heart left, and the run goes on.
    const std::string time = level().timerText->text;
    Seconds(2);
    EXPECT_FALSE(level().isGameOver);
    EXPECT_NE(level().timerText->text, time);
    EXPECT_TRUE(level().gameplayPanel->activeSelf());

    HitBarrier();
    EXPECT_TRUE(level().isGameOver);
    EXPECT_EQ(level().failReasonText->text, "Level Failed");
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    Seconds(1.1);
    EXPECT_TRUE(level().missionFailPanel->activeSelf());
    EXPECT_FALSE(level().vehicleObj->activeSelf());
}

TEST_F(ParkingLevelTest, AHitBarrierFlashesRedAndHasItsOwnColourAgainAfterTwoSeconds) {
    StartLevel();
    level().StartGame();
    HitBarrier();
    bool red = false;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        // Gathered over all the frames, because the flash need not be red in any given one, the
        // last included.
        red = red || BarrierColour() == engine::Color::red();
    }
    EXPECT_TRUE(red);
    Seconds(0.4);  // past two seconds since the hit
    EXPECT_EQ(BarrierColour(), kBarrierColour);
}

TEST_F(ParkingLevelTest, BusRestPosPutsTheVehicleBackOnItsStartAndIgnoresASecondPressWithinThreeSeconds) {
    StartLevel();
    level().StartGame();
    Seconds(3);  // the game clock starts the first cooldown
    engine::Transform* bus = level().vehicleObj->transform();
    // Moves, turns and sets the bus rolling, so a reset has a place and a heading to undo.
    auto wander = [&] {
        bus->SetPositionAndRotation({6, 0, 12}, engine::Quaternion::Euler(0, 20, 0));
        vehicleBody()->SetVelocity({3, 0, 1});
    };
    auto atStart = [&] {
        return bus->position() == kStart &&
               engine::Quaternion::Angle(bus->rotation(), engine::Quaternion::Euler(0, kStartYaw, 0)) < 0.01f;
    };
    wander();
    level().BusRestPos();
    EXPECT_TRUE(atStart());
    // The body must be left under physics, or the bus could not be driven after the reset.
    EXPECT_FALSE(vehicleBody()->isKinematic());
    Seconds(1);
    wander();
    level().BusRestPos();
    EXPECT_FALSE(atStart()) << "pressed again within three seconds";
    Seconds(2.1);
    // 3.1 seconds after the press that worked but only 2.1 after the ignored one, so an ignored
    // press does not start the wait again.
    level().BusRestPos();
    EXPECT_TRUE(atStart());
}

TEST_F(ParkingLevelTest, ReachingTheFinishPaysAndUnlocksTheNextParkingLevelUpToTheLast) {
    struct Case {
        int level;
        int unlockedBefore;
        int unlockedAfter;
        bool achievement4;
        bool achievement6;
    };
    // The unlocked number rises by one when the level played equals it, and stops at 59. The
    // achievements hang on the new value: 4 offers the fourth and 14 the sixth, while 9 and 59
    // offer neither.
    const Case cases[] = {
        {58, 58, 59, false, false},  // the last one unlocked
        {59, 59, 59, false, false},  // never past it
        {3, 3, 4, true, false},
        {13, 13, 14, false, true},
        {2, 9, 9, false, false},     // a replay unlocks nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlockedBefore));
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, c.level);
        PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, c.unlockedBefore);
        // A value of its own for the mission progress, so a finish that wrote to the wrong key
        // would show below.
        PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, 7);
        PlayerPrefs::SetInt(PreferenceKeys::kCoins, 500);
        StartLevel();
        level().StartGame();
        DriveIntoFinish();
        EXPECT_TRUE(level().isGameOver);
        EXPECT_EQ(Coins(), 500 + setup.levelReward);
        EXPECT_EQ(Pref(PreferenceKeys::kParkingLevelsUnlocked), c.unlockedAfter);
        EXPECT_EQ(Pref(PreferenceKeys::kLevelsUnlocked), 7);
        EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(4)), c.achievement4 ? 1 : 0);
        EXPECT_EQ(Pref(PreferenceKeys::AchievementAvailable(6)), c.achievement6 ? 1 : 0);
        // The view stops following and the spot lights up.
        EXPECT_FALSE(level().followCamera->enabled());
        EXPECT_TRUE(level().levelInfo->parkingPoint->transform()->GetChild(0)->gameObject()->activeSelf());
    }
}

TEST_F(ParkingLevelTest, SuccessOverlayComesFourSecondsAfterTheFinishAndCountsTheRewardUp) {
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 30);
    StartLevel();
    level().StartGame();
    DriveIntoFinish();
    // The gameplay panel goes one second after the finish: 0.9 seconds is before it and 1.1 after.
    Seconds(0.9);
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    // Now at 3.8 seconds in all, and at 4.1 after the next step, on either side of the four-second
    // overlay.
    Seconds(2.7);
    EXPECT_FALSE(level().missionCompletePanel->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(level().missionCompletePanel->activeSelf());
    EXPECT_FALSE(level().vehicleObj->activeSelf());
    EXPECT_EQ(Pref(PreferenceKeys::kGameEarnings), 70) << "stored with the coins, in one transaction";
    Seconds(4);
    EXPECT_EQ(level().levelCompleteRewardText->text, "70");
    EXPECT_EQ(level().coinsTextGameComplete->text, "100");
    EXPECT_EQ(Pref(PreferenceKeys::kGameEarnings), 70);
}

TEST_F(ParkingLevelTest, TimeUpFailsWithTimesUp) {
    setup.levelTime = 1;
    StartLevel();
    Seconds(2.2);
    EXPECT_TRUE(level().isGameOver);
    EXPECT_EQ(level().failReasonText->text, "Time's Up");
    // The run is already over, so reaching the spot now must not count as a success.
    DriveIntoFinish();
    EXPECT_EQ(Coins(), 0) << "the finish after the time is up pays nothing";
}

TEST_F(ParkingLevelTest, SkipLevelRewardUnlocksAndStartsTheNextParkingLevel) {
    struct Case {
        int level;
        int unlocked;
        int storedLevel;
        int storedUnlocked;
        const char* scene;
    };
    // Skipping 0 stores and unlocks 1; skipping 4 with 9 unlocked moves to 5 and leaves the 9.
    const Case cases[] = {
        {0, 0, 1, 1, "GamePlayParking_Mode"},
        {4, 9, 5, 9, "GamePlayParking_Mode"},
        {59, 59, 59, 59, "MainMenu"},  // the last level: back to the menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, c.level);
        PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, c.unlocked);
        StartLevel();
        // Three hits take the hearts and the fourth fails the level, which comes before the skip
        // offer.
        HitBarrier();
        HitBarrier();
        HitBarrier();
        HitBarrier();
        level().WatchVideoForSkipLevel();
        EXPECT_EQ(level().currentReward, LevelController::SkipLevel);
        ShowAdsController::instance->RewardedAdCompleted();  // no ad was shown: nothing is granted
        EXPECT_EQ(Pref(PreferenceKeys::kCurrentParkingLevel), c.level);
        level().RewardUser();  // as a watched ad reports it
        EXPECT_EQ(Pref(PreferenceKeys::kCurrentParkingLevel), c.storedLevel);
        EXPECT_EQ(Pref(PreferenceKeys::kParkingLevelsUnlocked), c.storedUnlocked);
        EXPECT_EQ(Pref(PreferenceKeys::kCurrentLevel), 0);
        EXPECT_EQ(Pref(PreferenceKeys::kLevelsUnlocked), 0);
        Frames(kLoadingFrames);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(ParkingLevelTest, LeavingLoadsTheParkingSceneAgainOrTheMenu) {
    struct Case {
        const char* button;
        // The buttons are members of the base class, so the table holds them as pointers and one
        // loop presses each on the parking level.
        void (LevelController::*press)();
        int level;
        const char* scene;
        int storedLevel;
    };
    const Case cases[] = {
        {"Home", &LevelController::Home, 4, "MainMenu", 4},
        {"Restart", &LevelController::Restart, 4, "GamePlayParking_Mode", 4},
        {"Next", &LevelController::Next, 4, "GamePlayParking_Mode", 5},
        {"Next on the last level", &LevelController::Next, 59, "MainMenu", 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Fresh();
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, c.level);
        StartLevel();
        // Leaving from the pause is the case to check: the time scale is static, so a stopped
        // clock would go along into the next scene.
        level().Pause();
        (level().*c.press)();
        EXPECT_EQ(Time::timeScale(), 1);
        // The loader has the scene name right after the press; the scene itself is checked only
        // after the loading frames.
        EXPECT_EQ(level().loadingPanel->GetComponent<SceneLoader>()->sceneName_s, c.scene);
        // Next moves the stored level on by one, 4 to 5, except on the last, 59; the other buttons
        // leave it.
        EXPECT_EQ(Pref(PreferenceKeys::kCurrentParkingLevel), c.storedLevel);
        Frames(kLoadingFrames);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(ParkingLevelTest, UnplayableLevelsSayWhyAndReturnToTheMenu) {
    struct Case {
        const char* name;
        std::function<void(ParkingSetup&)> change;
        const char* logged;
    };
    const Case cases[] = {
        {"level number past the list",
         [](ParkingSetup& s) {
             // A list of one layout has only index 0, so 2 is past its end.
             s.levelsName = {"Lot"};
             PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, 2);
         },
         "Parking level cannot be played: level number 2 has no layout"},
        {"unknown layout", [](ParkingSetup& s) { s.levelsName = {"Quay"}; }, "'ParkingLevels/Quay' is not among the resources"},
        {"unknown vehicle", [](ParkingSetup& s) { s.playersNames = {"Tractor"}; }, "'Players 2/Tractor' is not among the resources"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.change(setup);
        // Set up before the start, as the error is logged while the level is created.
        engine::LogCapture capture;
        StartLevel();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.logged));
        Frames(kLoadingFrames);
        EXPECT_EQ(activeScene(), "MainMenu");
    }
}

}  // namespace
}  // namespace game::testing
