/*
 * Checks that a mission level which cannot be built logs the reason and returns the player to the
 * menu. Each case takes a fresh setup, spoils one thing in it or in the saved preferences, starts
 * the level and follows it into the menu scene.
 */
#include "core/system/logger.h"
#include "progress/preference_keys.h"
#include "tests/gameplay/mission_level.h"

namespace game::testing {
namespace {

TEST_F(MissionLevelTest, UnplayableLevelsSayWhyAndReturnToTheMenu) {
    struct Case {
        const char* name;
        std::function<void(LevelSetup&)> change;
        const char* logged;
    };
    const Case cases[] = {
        {"level number past the list",
         [](LevelSetup& s) {
             s.levelsName = {"Farm"};
             engine::PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 5);
         },
         "level number 5 has no layout"},
        {"unknown layout", [](LevelSetup& s) { s.levelsName = {"Lake"}; }, "'Levels/Lake' is not among the resources"},
        {"layout without LevelInfo", [](LevelSetup& s) { s.layoutHasLevelInfo = false; }, "'Levels/Farm' has no LevelInfo"},
        {"unknown environment", [](LevelSetup& s) { s.envNo = 9; }, "environment scene 'offroad9'"},
        {"vehicle number past the list",
         [](LevelSetup&) { engine::PlayerPrefs::SetInt(PreferenceKeys::kCurrentVehicle, 3); },
         "vehicle number 3 has no template"},
        {"unknown vehicle", [](LevelSetup& s) { s.playersNames = {"Tractor"}; }, "'Players/Tractor' is not among the resources"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case anew, so that a change such as envNo = 9 does not carry over into the
        // next one.
        Fresh();
        c.change(setup);
        // Must be in place before StartLevel, which is when the errors are logged.
        engine::LogCapture capture;
        StartLevel();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "back to 'MainMenu'"));
        // The loading screen stays up for at least 0.1 s, 6 frames at 60 Hz; the 12 waited here
        // leave room for the load itself.
        Frames(kLoadingFrames);
        EXPECT_EQ(activeScene(), "MainMenu");
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

}  // namespace
}  // namespace game::testing
