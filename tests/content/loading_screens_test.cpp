#include "ads/loading_screen.h"
#include "content/gameplay_scene_builder.h"
#include "core/scene/find_objects.h"
#include "core/storage/player_prefs.h"
#include "frontend/loading_progress.h"
#include "frontend/scene_loader.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class LoadingScreensThreads : public GameScenesTest {
protected:
    static LevelController* Level() { return engine::FindObjectOfType<LevelController>(); }
    // The loading screen on show now, if any.
    static LoadingProgress* ShownProgress() { return engine::FindObjectOfType<LoadingProgress>(); }
};

// From the menu into a mission level the player sees one bar: the menu's screen fills the
// first half (here cut short by an app-open ad, as the ad facade does at 55 per cent), the
// level's screen, while the world comes in, the second; it never goes back, and both show the
// picture of the level's world.
TEST_F(LoadingScreensThreads, TheWayIntoAMissionLevelIsOneBarThatOnlyGrowsOverItsWorld) {
    Launch("MainMenu");
    PlayerPrefs::SetInt(PreferenceKeys::kMode, 0);
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 0);
    SceneLoader* menuLoader = nullptr;
    for (SceneLoader* loader : engine::FindObjectsOfType<SceneLoader>(true))
        if (loader->gameObject()->name() == "LoadingPanel") menuLoader = loader;
    ASSERT_TRUE(menuLoader);
    menuLoader->sceneName_s = GameplaySceneBuilder::kSceneName;  // as the level grid does
    menuLoader->gameObject()->SetActive(true);

    struct Seen {
        float bar;
        std::string label, picture;
        bool second;
    };
    std::vector<Seen> seen;
    bool cut = false;
    ASSERT_TRUE(RunUntil([&] {
        if (LoadingProgress* progress = ShownProgress()) {
            const auto& picture = progress->picture->texture;
            seen.push_back({progress->shown(), progress->label->text, picture && progress->picture->enabled() ? picture->name : "",
                            progress->from > 0});
            if (!cut && !seen.back().second && progress->shown() >= 0.275f) {
                LoadingScreen::active->ShortenWait(1);  // an app-open ad has covered the screen
                cut = true;
            }
        }
        return Level() && Level()->vehicleObj && seen.size() > 1 && !ShownProgress();
    }));
    ASSERT_TRUE(cut);
    const auto second = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.second; });
    ASSERT_NE(second, seen.end()) << "the level's own screen showed";
    ASSERT_NE(second, seen.begin());
    EXPECT_LE(std::prev(second)->bar, 0.5f);
    EXPECT_GE(second->bar, 0.5f);
    EXPECT_GT(seen.back().bar, 0.95f);
    int shownPercent = -1;
    for (size_t k = 0; k < seen.size(); ++k) {
        SCOPED_TRACE(seen[k].label);
        if (k > 0) {
            ASSERT_GE(seen[k].bar, seen[k - 1].bar) << "frame " << k;
        }
        const std::string& label = seen[k].label;
        ASSERT_EQ(label.rfind(SceneLoader::kLoadingText, 0), 0u);
        const int percent = std::stoi(label.substr(SceneLoader::kLoadingText.size()));
        ASSERT_GE(percent, shownPercent);
        shownPercent = percent;
        EXPECT_EQ(seen[k].picture, GameManager::kEnvironmentPrefix + std::to_string(Level()->levelInfo->EnvNo))
            << "frame " << k;
    }
}

}  // namespace
}  // namespace game::testing
