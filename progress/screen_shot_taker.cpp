/*
 * Runs once per frame and turns a press of L into one numbered PNG. The steps go in order: make
 * the folder, read the stored number, request the capture, store the next number.
 */
#include "progress/screen_shot_taker.h"

#include "core/scene/engine.h"
#include "core/input/input.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/system/screen_capture.h"
#include "progress/preference_keys.h"

#include <string>
#include <system_error>

namespace game {

std::filesystem::path ScreenShotTaker::Folder() { return engine::Engine::Current().dataDir() / "screenshots"; }

void ScreenShotTaker::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) TakeScreenshot();
}

void ScreenShotTaker::TakeScreenshot() {
    std::error_code error;
    // With the error code overload an existing folder is no error, and a failure is reported
    // instead of thrown.
    std::filesystem::create_directories(Folder(), error);
    if (error) {
        engine::Logger::Error("Cannot make the screenshot folder " + Folder().string() + ": " + error.message());
        return;
    }
    const int number = engine::PlayerPrefs::GetInt(PreferenceKeys::kScreenshotNumber, 0);
    if (!engine::ScreenCapture::Request(Folder() / (std::to_string(number) + ".png"))) return;
    // The number advances only after an accepted request: with 7 stored, 7.png is requested and 8
    // stored, while a refusal keeps 7 for the next press.
    engine::PlayerPrefs::SetInt(PreferenceKeys::kScreenshotNumber, number + 1);
}

}  // namespace game
