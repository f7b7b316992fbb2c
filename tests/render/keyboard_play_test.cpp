#include "app/autopilot_driver.h"
#include "content/gameplay_scene_builder.h"
#include "app/keyboard_hands.h"
#include "content/level_panels.h"
#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#include "content/parking_scene_builder.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/level_info.h"
#include "gameplay/m_car_controller.h"
#include "platform/vehicle/speedometer.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "progress/preference_keys.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace render::test {
namespace {

using engine::KeyCode;

// Levels played with the keyboard alone: the autopilot decides where to go and what to
// press, and every decision goes out as a key event through the window.
class KeyboardPlayTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Whole levels at 60 frames a second: ten pictures a second show the run as well.
        DrawOneFrameIn(6);
    }
    static SDL_Scancode ScancodeOf(KeyCode key) {
        switch (key) {
            case KeyCode::UpArrow: return SDL_SCANCODE_UP;
            case KeyCode::DownArrow: return SDL_SCANCODE_DOWN;
            case KeyCode::LeftArrow: return SDL_SCANCODE_LEFT;
            case KeyCode::RightArrow: return SDL_SCANCODE_RIGHT;
            case KeyCode::Return: return SDL_SCANCODE_RETURN;
            case KeyCode::Space: return SDL_SCANCODE_SPACE;
            default: ADD_FAILURE() << "the hands sent a key this test does not map"; return SDL_SCANCODE_UNKNOWN;
        }
    }
    std::unique_ptr<game::KeyboardHands> Keyboard() {
        return std::make_unique<game::KeyboardHands>([this](KeyCode key, bool down) { Key(ScancodeOf(key), down); });
    }
    game::AutopilotDriver::Transcript Log() {
        return [this](const std::string& line) { transcript_ += line + "\n"; };
    }

    // Plays `count` levels in a row from the one the scene opens, each to its success panel
    // and on with NEXT by Return; the countdown seconds left at the end of each.
    std::vector<int> PlayInARow(game::LevelAutopilot& pilot, int count, game::LevelController* (*level)()) {
        // Holds one entry per completed level, so a run that breaks off returns a shorter list and
        // the callers' size check fails as well.
        std::vector<int> left;
        for (int index = 0; index < count; ++index) {
            const game::LevelRunResult run = pilot.PlayLoaded();
            EXPECT_TRUE(run.complete) << run.mode << " level " << index << ": " << run.reason << "\n" << transcript_;
            EXPECT_EQ(run.level, index);
            // EXPECT does not stop the function, so this return keeps a failed run from reading a
            // missing controller or waiting for NEXT.
            if (!run.complete || !level()) return left;
            // Read before NEXT is pressed, while the controller of the finished level is still the
            // current one. The accessor is called anew for each level instead of keeping a pointer
            // across the change.
            left.push_back(level()->timeLeft);
            std::printf("%s level %d: %d s left on the countdown\n", run.mode.c_str(), index + 1, left.back());
            EXPECT_GT(left.back(), 0);
            EXPECT_GT(run.coinsAfter, run.coinsBefore) << "the reward is paid";
            Picture();  // the success panel, kept with ST_RENDER_TEST_PICTURES
            // No NEXT after the last level: with a count of 3 it is pressed twice, after index 0
            // and index 1.
            if (index + 1 == count) break;
            std::unique_ptr<game::KeyboardHands> hands = Keyboard();
            EXPECT_TRUE(RunUntil([&] { return hands->Press(game::LevelPanels::kNextButton); }, 1200))
                << "NEXT was not reached by the keyboard; the focus is on " << engine::testing::FocusedButtonName();
            // One frame with Return still down, so that the press is taken in before the release
            // follows.
            RunFrames(1);
            hands->Hold({});  // Return is let go
        }
        return left;
    }

    std::string transcript_;
};

game::LevelController* MissionLevel() { return game::GameManager::instance.get(); }
game::LevelController* ParkingLevel() { return game::GameManagerParkingMode::instance.get(); }

TEST_F(KeyboardPlayTest, MissionLevelsOneToThreeArePlayedWithTheKeyboardAlone) {
    // Level and vehicle are chosen before the scene is loaded, so that the scene opens on level
    // index 0, which PlayInARow expects first.
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentLevel, 0);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::GameplaySceneBuilder::kSceneName);
    game::MissionAutopilot pilot(engine(), Log());
    pilot.ActBy(Keyboard());
    EXPECT_EQ(PlayInARow(pilot, 3, MissionLevel).size(), 3u);
}

TEST_F(KeyboardPlayTest, ParkingLevelsOneToThreeArePlayedWithTheKeyboardAlone) {
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 0);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
    game::ParkingAutopilot pilot(engine(), Log());
    pilot.ActBy(Keyboard());
    EXPECT_EQ(PlayInARow(pilot, 3, ParkingLevel).size(), 3u);
}

// The keys steer whatever steering the player chose: a reversing lot (lot 53: too narrow to
// turn, reversed all the way into the bay) and a countryside level (level 4), played by the
// keyboard alone in each mode.
struct SteeringMode {
    const char* name;
    platform::VehicleControlMode mode;
};

class KeyboardPlayInEveryModeTest : public KeyboardPlayTest, public ::testing::WithParamInterface<SteeringMode> {
protected:
    void SetUp() override {
        KeyboardPlayTest::SetUp();
        platform::VehicleControlSettings::Current().SetMode(GetParam().mode);
        // On a desktop, tilt is where the mouse is across the window: a keyboard player in
        // that mode rests it in the middle, where it steers nothing.
        SDL_WarpMouseInWindow(windowSystem().window().handle(), width() / 2, height() / 2);
        RunFrames(2);
    }
};

TEST_P(KeyboardPlayInEveryModeTest, TheReversingLotFiftyThree) {
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 52);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
    game::ParkingAutopilot pilot(engine(), Log());
    pilot.ActBy(Keyboard());
    const game::LevelRunResult run = pilot.PlayLoaded();
    EXPECT_TRUE(run.complete) << GetParam().name << ": " << run.reason << "\n" << transcript_;
    EXPECT_EQ(run.level, 52);
    Picture();
}

TEST_P(KeyboardPlayInEveryModeTest, TheCountrysideLevelFour) {
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentLevel, 3);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::GameplaySceneBuilder::kSceneName);
    game::MissionAutopilot pilot(engine(), Log());
    pilot.ActBy(Keyboard());
    const game::LevelRunResult run = pilot.PlayLoaded();
    EXPECT_TRUE(run.complete) << GetParam().name << ": " << run.reason << "\n" << transcript_;
    EXPECT_EQ(run.level, 3);
    Picture();
}

INSTANTIATE_TEST_SUITE_P(Steering, KeyboardPlayInEveryModeTest,
                         ::testing::Values(SteeringMode{"buttons", platform::VehicleControlMode::kButtons},
                                           SteeringMode{"tilt", platform::VehicleControlMode::kTilt},
                                           SteeringMode{"wheel", platform::VehicleControlMode::kSteeringWheel}),
                         [](const auto& param) { return std::string(param.param.name); });

// The player moved the driving keys off the arrows (I/K/J/O, G for the gear): the hands
// still think in arrows, and each of their keys goes out through the window as the key the
// player chose for it. The reversing lot takes every one of them.
class ReboundKeyboardPlayTest : public KeyboardPlayTest {
protected:
    engine::Settings Settings() const override {
        return engine::Settings(nlohmann::json::parse(R"({"controls": {"bindings": {
            "accelerate": {"keys": ["I"]}, "brake": {"keys": ["K"]}, "steerLeft": {"keys": ["J"]},
            "steerRight": {"keys": ["O"]}, "changeGear": {"keys": ["G"]}}}})"));
    }
    std::unique_ptr<game::KeyboardHands> ReboundKeyboard() {
        return std::make_unique<game::KeyboardHands>([this](KeyCode key, bool down) {
            switch (key) {
                case KeyCode::UpArrow: return Key(SDL_SCANCODE_I, down);
                case KeyCode::DownArrow: return Key(SDL_SCANCODE_K, down);
                case KeyCode::LeftArrow: return Key(SDL_SCANCODE_J, down);
                case KeyCode::RightArrow: return Key(SDL_SCANCODE_O, down);
                case KeyCode::Space: return Key(SDL_SCANCODE_G, down);
                default: return Key(ScancodeOf(key), down);
            }
        });
    }
};

TEST_F(ReboundKeyboardPlayTest, TheReversingLotIsParkedWithTheKeysThePlayerChose) {
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentParkingLevel, 52);
    engine::PlayerPrefs::SetInt(game::PreferenceKeys::kCurrentVehicle, 0);
    engine::SceneManager::LoadScene(game::ParkingSceneBuilder::kSceneName);
    game::ParkingAutopilot pilot(engine(), Log());
    pilot.ActBy(ReboundKeyboard());
    const game::LevelRunResult run = pilot.PlayLoaded();
    EXPECT_TRUE(run.complete) << run.reason << "\n" << transcript_;
    EXPECT_EQ(run.level, 52);
}

// START by Return, then the Up key held: the driving panel's read-out counts up.
TEST_F(KeyboardPlayTest, TheSpeedReadOutRisesWhileTheUpKeyIsHeld) {
    ASSERT_TRUE(OpenMissionLevel(0));
    std::unique_ptr<game::KeyboardHands> hands = Keyboard();
    ASSERT_TRUE(RunUntil([&] { return hands->Press(game::LevelPanels::kStartButton); }, 600));
    ASSERT_TRUE(RunUntil([] { return MissionLevel()->gameplayPanel->activeInHierarchy(); }, 60)) << "START was not pressed";
    hands->Hold({});
    // Lets the level run with no key held, so the read-out is checked at zero before the Up key
    // goes down.
    RunFrames(30);
    auto* speedometer = engine::FindObjectOfType<platform::Speedometer>();
    ASSERT_TRUE(speedometer && speedometer->speedText);
    EXPECT_EQ(speedometer->speedText->text, platform::Speedometer::SpeedText(0));

    Key(SDL_SCANCODE_UP, true);
    RunFrames(120);
    int kmh = 0;
    // sscanf returns the number of values it converted; anything but 1 means kmh was not read, and
    // the test stops before comparing it.
    ASSERT_EQ(std::sscanf(speedometer->speedText->text.c_str(), "%d km/h", &kmh), 1) << speedometer->speedText->text;
    EXPECT_GT(kmh, 5) << "two seconds of the Up key";
    Picture();  // kept with ST_RENDER_TEST_PICTURES
    Key(SDL_SCANCODE_UP, false);
}

// The bus driven by keys into the pick-up zone; OPEN DOOR shows, and Return, with no button
// focused while driving, opens the doors and starts boarding.
TEST_F(KeyboardPlayTest, ReturnAtTheStopStartsBoarding) {
    ASSERT_TRUE(OpenMissionLevel(0));
    std::unique_ptr<game::KeyboardHands> start = Keyboard();
    ASSERT_TRUE(RunUntil([&] { return start->Press(game::LevelPanels::kStartButton); }, 600));
    RunFrames(1);
    start->Hold({});  // Return is let go
    game::GameManager& level = *game::GameManager::instance;
    game::AutopilotDriver driver(Log(), {.top = 11, .turn = 4, .arrival = 2.5f});
    driver.ActBy(Keyboard());
    const engine::Vector3 stop = level.levelInfo->pickUpPoint->transform()->position();
    // Checks the pointer first, so a level without a door button counts as not shown.
    auto doorShown = [&] { return level.doorButton && level.doorButton->activeInHierarchy(); };
    // The condition also does the driving: each check steers once and then looks for the button.
    // The limit is 60 * 90 = 5400 frames, or 90 seconds at 60 frames a second.
    ASSERT_TRUE(RunUntil(
        [&] {
            game::M_CarController* car = game::M_CarController::instance.get();
            // Once the bus is parked or its parking hold is running, the keys are let go; further
            // driving commands could move it out of the zone before the button shows.
            if (car && (car->isParkingHoldRunning() || car->isParked)) driver.Release();
            else driver.DriveTo(*level.vehicleObj, stop, {}, 6);
            return doorShown();
        },
        60 * 90))
        << "OPEN DOOR did not show\n" << transcript_;
    // The loop may end with driving keys still down, so they are released and given two frames
    // before Return is tried alone.
    driver.Release();
    RunFrames(2);
    ASSERT_TRUE(doorShown());
    EXPECT_EQ(engine::testing::FocusedButtonName(), game::GameplaySceneBuilder::kDoorButton) << "Return would press OPEN DOOR";
    // The doors must be shut beforehand, otherwise the check after Return would prove nothing.
    ASSERT_FALSE(game::M_CarController::instance->isDoorOpen);

    Key(SDL_SCANCODE_RETURN, true);
    // The key is held for two frames and then released for two, so the game sees a full press
    // before the result is read.
    RunFrames(2);
    Key(SDL_SCANCODE_RETURN, false);
    RunFrames(2);
    EXPECT_TRUE(game::M_CarController::instance->isDoorOpen) << "the doors opened";
    EXPECT_FALSE(doorShown()) << "OPEN DOOR is gone once boarding starts";
}

}  // namespace
}  // namespace render::test
