#pragma once

#include "ads/show_ads_controller.h"
#include "core/audio/audio_log.h"
#include "core/audio/audio_source.h"
#include "core/storage/player_prefs.h"
#include "core/scene/resources.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene_manager.h"
#include "core/system/screen.h"
#include "core/ui/text.h"
#include "core/flow/time.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "gameplay/level_controller.h"
#include "progress/data_container.h"
#include "progress/preference_keys.h"
#include "tests/support/engine_fixture.h"

#include <string>

namespace game::testing {

using engine::GameObject;
using engine::Vector3;

// What the level scenes of both modes stand on in a test: the coin hub, the ad facade and a
// sound hub whose clips can be heard in the audio log; the panels, labels, loading screen and
// follow camera every level controller drives; and the scenes a level is left to.
class LevelTest : public engine::testing::EngineTest {
protected:
    static constexpr float kLoadingSeconds = 0.1f;  // the loading screens' minimum display time
    static constexpr int kLoadingFrames = 12;       // enough frames for a load through a loading screen

    void SetUp() override;

    // Frames of game time at 60 Hz.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static int Coins() { return engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0); }
    static std::string activeScene() { return engine::SceneManager::GetActiveScene()->name(); }

    // A child placed at `position` (world), shown or hidden.
    static GameObject* Child(GameObject& parent, const char* name, Vector3 position = {}, bool active = true);
    static engine::Text* Label(GameObject& parent, const char* name);
    // Under a new canvas: every panel and label the level controller drives, the loading
    // screen it leaves through, and its follow camera. Returns the canvas.
    static GameObject* BuildPanels(LevelController& level);
    // "MainMenu" with one plain object.
    static void RegisterPlainScenes();
};

}  // namespace game::testing
