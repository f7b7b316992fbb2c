/*
 * Drives the screenshot component through a simulated key and through a direct call, and checks
 * the file paths it asks for and the counter it keeps in the player preferences. The counter names
 * the next file, so it moves on after a taken shot and stays absent when none could be taken.
 */
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/screen_capture.h"
#include "progress/preference_keys.h"
#include "progress/screen_shot_taker.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace game {
namespace {

using engine::testing::EngineTest;

class ScreenShotTakerTest : public EngineTest {};

TEST_F(ScreenShotTakerTest, LKeySavesNumberedShotsInTheDataFolder) {
    std::vector<std::filesystem::path> saved;
    // Records the requested path in place of a real capture, so no image is needed.
    engine::ScreenCapture::Install([&](const std::filesystem::path& file) { saved.push_back(file); });
    Make("shots")->AddComponent<ScreenShotTaker>();
    auto& input = engine::InputState::Current();
    for (int shot = 0; shot < 2; ++shot) {
        input.PressKey(engine::KeyCode::L);
        // The press and the release get a frame each, so the second round is a new key press.
        Frames(1);
        input.ReleaseKey(engine::KeyCode::L);
        Frames(1);
    }
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], engine().dataDir() / "screenshots" / "0.png");
    EXPECT_EQ(saved[1], engine().dataDir() / "screenshots" / "1.png");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PreferenceKeys::kScreenshotNumber), 2);
}

TEST_F(ScreenShotTakerTest, WithoutAWindowNothingIsCountedAndItSaysSo) {
    engine::LogCapture capture;
    Make("shots")->AddComponent<ScreenShotTaker>()->TakeScreenshot();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "0.png"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PreferenceKeys::kScreenshotNumber));
}

}  // namespace
}  // namespace game
