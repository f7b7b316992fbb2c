/*
 * Checks how a level runs apart from the passenger stops: building and briefing, countdown, typed
 * objective, pause, speed key, leaving for another scene, vehicle resets and weather. A test puts
 * setup, preferences or seed in place, calls StartLevel, and calls StartGame where the briefing
 * has to end. Tests that loop over cases call Fresh before each one, so every case builds its own
 * level. Pausing separates two kinds of progress: countdown and water stop with the time scale,
 * while the typewriter counts frames and goes on.
 */
#include "core/input/input_state.h"
#include "core/input/key_code.h"
#include "core/system/logger.h"
#include "progress/preference_keys.h"
#include "tests/gameplay/mission_level.h"

#include <map>
#include <vector>

namespace game::testing {
namespace {

using engine::Time;

TEST_F(MissionLevelTest, BuildsTheLevelAndPlacesTheBusWhenTheEnvironmentReportsIn) {
    StartLevel();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_TRUE(level().isEnvLoaded);
    ASSERT_TRUE(level().vehicleObj);
    EXPECT_EQ(level().vehicleObj->transform()->position(), kStart);
    EXPECT_EQ(level().followCamera->target.get(), level().vehicleObj->transform());
    EXPECT_EQ(level().navarget.get(), level().levelInfo->pickUpPoint->transform());
    EXPECT_TRUE(level().objectivePanel->activeSelf());
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    EXPECT_FALSE(level().doorButton->activeSelf());
    EXPECT_FALSE(level().navMeshPathDraw->activeSelf());
    EXPECT_EQ(SoundManager::instance->bgAudioSource->volume, 0.4f);
    // The loader is still given two frames, since it does not hide within the call that starts the
    // level.
    Frames(2);
    EXPECT_FALSE(level().AssetLoader->gameObject()->activeSelf()) << "the environment loader hides itself";
    EXPECT_NE(engine::SceneManager::GetSceneByName("offroad1"), nullptr);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    // Every passenger waits for its turn.
    for (int k = 0; k < setup.passengers; ++k) EXPECT_FALSE(walker(k)->enabled());

    level().StartGame();
    // Exactly one, so a start sound played twice would fail as well as a missing one.
    EXPECT_EQ(engine::AudioLog::Current().Count("journeystart"), 1u);
    EXPECT_FALSE(level().objectivePanel->activeSelf());
    EXPECT_TRUE(level().gameplayPanel->activeSelf());
    EXPECT_TRUE(level().navMeshPathDraw->activeSelf());
    EXPECT_TRUE(level().minimapcam->activeSelf());
    // Only the first leg is shown at the start; the route to the drop-off stays dark until the
    // pick-up is done.
    EXPECT_TRUE(level().levelInfo->pickUpPoint->activeSelf());
    EXPECT_TRUE(level().levelInfo->starttoPick->activeSelf());
    EXPECT_FALSE(level().levelInfo->picktodrop->activeSelf());
}

TEST_F(MissionLevelTest, CountdownShowsTheFullTimeForTwoSecondsThenCountsDown) {
    struct Case {
        int levelTime;
        double after;  // seconds since the bus was placed
        const char* shown;
    };
    // The first second comes off at about 2 s and then one comes off each second: 125 is still 2 :
    // 05 at 1.9 s, 124 at 2.1 s and 123 at 3.1 s. The 61 s row crosses the minute, the 3 s row
    // loses two seconds by 3.9 s, and the zero row must not go negative.
    const Case cases[] = {{125, 1.9, "2 : 05"}, {125, 2.1, "2 : 04"}, {125, 3.1, "2 : 03"},
                          {61, 2.1, "1 : 00"}, {0, 0.5, "0 : 00"}, {3, 3.9, "0 : 01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelTime) + " s level, after " + std::to_string(c.after));
        Fresh();
        setup.levelTime = c.levelTime;
        StartLevel();
        Seconds(c.after);
        EXPECT_EQ(level().timerText->text, c.shown);
        EXPECT_FALSE(level().isGameOver);
    }
}

TEST_F(MissionLevelTest, ZeroSecondLevelFailsWithTimeUpAboutASecondLaterInTheBriefing) {
    setup.levelTime = 0;
    StartLevel();
    // 0.9 s and then 0.2 s more bracket the failure at about one second. StartGame is not called,
    // so the clock is shown to run during the briefing too.
    Seconds(0.9);
    EXPECT_FALSE(level().isGameOver);
    Seconds(0.2);
    EXPECT_TRUE(level().isGameOver);
    EXPECT_EQ(level().failReasonText->text, GameManager::kTimeUpText);
    EXPECT_TRUE(level().objectivePanel->activeSelf());
    // The reason text is set at once, but the fail panel is given another second to appear.
    Seconds(1);
    EXPECT_TRUE(level().missionFailPanel->activeSelf());
}

TEST_F(MissionLevelTest, TypewriterStartsAfterHalfASecondAndTypesOneCharacterEveryTwoFrames) {
    setup.objective = "Go to the farm";
    StartLevel();
    EXPECT_EQ(level().writeText->text, "");
    Seconds(0.5);
    // The count is read and not assumed, because only the pace after this point is checked
    // exactly.
    const size_t typed = level().writeText->text.size();
    ASSERT_GE(typed, 1u);
    level().Pause();
    // Frames, not seconds: the paused game keeps typing.
    Frames(6);
    // Six frames at one character every two frames add three: from "G" the text would grow to "Go
    // t".
    EXPECT_EQ(level().writeText->text, setup.objective.substr(0, typed + 3));
    // The whole objective has 14 characters, or 28 frames, so 100 frames surely finish it; the
    // text must then stay as it is.
    Frames(100);
    EXPECT_EQ(level().writeText->text, setup.objective);
}

TEST_F(MissionLevelTest, StartButtonStopsTheTypewriterWhereItIs) {
    StartLevel();
    // Typing begins at 0.5 s, so at 0.6 s the text is still incomplete; the length check at the
    // end relies on that.
    Seconds(0.6);
    level().StartGame();
    const std::string typed = level().writeText->text;
    Frames(60);
    EXPECT_EQ(level().writeText->text, typed);
    EXPECT_LT(typed.size(), setup.objective.size());
}

TEST_F(MissionLevelTest, PauseStopsCountdownAndWaterAndResumeRestoresTheBusVelocityExactly) {
    StartLevel();
    level().StartGame();
    const Vector3 moving{3.25f, 0, -1.5f};
    vehicleBody()->SetVelocity(moving);
    Seconds(2.5);
    // Driving may have changed the velocity since it was set, so the value just before the pause
    // is the one to restore.
    const Vector3 before = vehicleBody()->velocity();
    const std::string time = level().timerText->text;
    const engine::Vector2 drift = water->mainTextureOffset();
    EXPECT_GT(drift.x, 0.07f);
    EXPECT_EQ(drift.x, drift.y);

    level().Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(level().pausePanel->activeSelf());
    EXPECT_FALSE(level().gameplayPanel->activeSelf());
    // The whole vehicle object is switched off during the pause, so its velocity has to be kept
    // and put back by Resume.
    EXPECT_FALSE(level().vehicleObj->activeSelf());
    Seconds(5);
    EXPECT_EQ(level().timerText->text, time);
    EXPECT_EQ(water->mainTextureOffset(), drift);

    level().Resume();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(level().vehicleObj->activeSelf());
    EXPECT_FALSE(level().pausePanel->activeSelf());
    // Compared before any frame runs, so no physics step can alter the restored velocity and exact
    // equality is fair.
    EXPECT_EQ(vehicleBody()->velocity(), before);
    Seconds(1);
    EXPECT_NE(level().timerText->text, time);
    EXPECT_GT(water->mainTextureOffset().x, drift.x);
}

TEST_F(MissionLevelTest, TabSwitchesBetweenNormalAndFourTimesSpeedButNotOutOfPause) {
    StartLevel();
    auto& input = engine::InputState::Current();
    auto tap = [&] {
        input.PressKey(engine::KeyCode::Tab);
        Frames(1);
        // The key is released and a frame passes, so that the next tap counts as a new press.
        input.ReleaseKey(engine::KeyCode::Tab);
        Frames(1);
    };
    tap();
    EXPECT_EQ(Time::timeScale(), 4);
    tap();
    EXPECT_EQ(Time::timeScale(), 1);
    level().Pause();
    // While paused, Tab must leave the time scale at 0; switching it to 1 or 4 would set the game
    // running behind the pause panel.
    tap();
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(MissionLevelTest, LeavingLoadsTheSceneThroughTheLoadingScreen) {
    struct Case {
        const char* button;
        void (GameManager::*press)();
        int level;
        const char* scene;
        int storedLevel;
    };
    // Next on level 4 stores 5 and reloads GamePlay. Level 19 is the last, so Next keeps 19 and
    // goes to the main menu. Home and Restart leave the stored level alone.
    const Case cases[] = {
        {"Home", &GameManager::Home, 4, "MainMenu", 4},
        {"Restart", &GameManager::Restart, 4, "GamePlay", 4},
        {"Next", &GameManager::Next, 4, "GamePlay", 5},
        {"Next on the last level", &GameManager::Next, 19, "MainMenu", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Fresh();
        engine::PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, c.level);
        StartLevel();
        // Pausing first brings the time scale to 0, so the check for 1 below proves that leaving
        // restores it.
        level().Pause();
        (level().*c.press)();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(level().loadingPanel->activeSelf());
        EXPECT_EQ(level().loadingPanel->GetComponent<SceneLoader>()->sceneName_s, c.scene);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PreferenceKeys::kCurrentLevel, 0), c.storedLevel);
        // The new scene becomes active only after the loading screen has run its frames.
        Frames(kLoadingFrames);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(MissionLevelTest, VehicleResetsAreLimitedToOneEveryThreeSeconds) {
    struct Tap {
        double at;  // seconds after the first tap
        bool bus;   // BusRestPos, else ResetCar
    };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        int resets;
    };
    // Both buttons share one cooldown: BusRestPos two seconds after ResetCar does nothing, while a
    // tap after 3.1 s works again.
    const Case cases[] = {
        {"two ResetCar taps a second apart", {{0, false}, {1, false}}, 1},
        {"BusRestPos two seconds after ResetCar", {{0, false}, {2, true}}, 1},
        {"ResetCar after the cooldown", {{0, false}, {3.1, false}}, 2},
        {"BusRestPos then ResetCar after the cooldown", {{0, true}, {3.1, false}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StartLevel();
        Seconds(3);  // the game clock starts the first cooldown
        double now = 0;
        int resets = 0;
        for (const Tap& tap : c.taps) {
            // Tap times count from the first tap, so only the difference to the previous one is
            // played.
            Seconds(tap.at - now);
            now = tap.at;
            // The bus is tipped before every tap and checked straight after it with no frame
            // between, so being upright can only come from that tap.
            TipOver();
            if (tap.bus)
                level().BusRestPos();
            else
                level().ResetCar();
            if (Upright()) ++resets;
        }
        EXPECT_EQ(resets, c.resets);
    }
}

TEST_F(MissionLevelTest, BusRestPosAlsoStopsTheBus) {
    StartLevel();
    // Waits out the cooldown that runs from the start of the game clock; otherwise the reset would
    // be refused.
    Seconds(3);
    vehicleBody()->SetVelocity({5, 0, 0});
    TipOver();
    level().BusRestPos();
    EXPECT_EQ(vehicleBody()->velocity(), Vector3::zero());
    EXPECT_TRUE(Upright());
}

TEST_F(MissionLevelTest, RainFollowsTheEngineSeed) {
    // Whether it rains is drawn from the engine's random source: the same seed, the same weather.
    std::map<bool, int> levels;  // rained or not: how many of the seeds
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<bool> rained;
        for (int run = 0; run < 2; ++run) {
            // The seed has to be in place before the level is built, because the weather is
            // already decided when StartLevel returns.
            engineOptions.seed = seed;
            Fresh();
            StartLevel();
            ASSERT_TRUE(level().rainObj);
            rained.push_back(level().rainObj->activeSelf());
        }
        EXPECT_EQ(rained[0], rained[1]);
        ++levels[rained[0]];
    }
    // Two keys mean that both kinds of weather occurred among the eight seeds. Without this check,
    // weather that never changed would pass the comparison of runs.
    EXPECT_EQ(levels.size(), 2u) << "some seeds bring rain and some do not";
}

}  // namespace
}  // namespace game::testing
