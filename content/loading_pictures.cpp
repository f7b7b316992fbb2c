/*
 * Finds the picture for a scene's loading screen: the parking scene has its own, the driving scene
 * takes that of the world its current level is in, and a scene named after a world takes that
 * world's. Set must run first, since the folder and the list of worlds are empty until then. Where
 * there is no picture, the result is an empty path or a null texture.
 */
#include "content/loading_pictures.h"

#include "content/gameplay_scene_builder.h"
#include "content/parking_scene_builder.h"
#include "core/assets/texture_library.h"
#include "core/storage/player_prefs.h"
#include "gameplay/game_manager.h"
#include "progress/preference_keys.h"

#include <utility>

namespace game {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::vector<int>& LevelWorlds() {
    static std::vector<int> worlds;
    return worlds;
}

}  // namespace

void LoadingPictures::Set(std::filesystem::path assetsDir, std::vector<int> levelWorlds) {
    Folder() = std::move(assetsDir) / kFolder;
    LevelWorlds() = std::move(levelWorlds);
}

std::filesystem::path LoadingPictures::FileOf(const std::string& sceneName) {
    if (Folder().empty()) return {};
    if (sceneName == ParkingSceneBuilder::kSceneName) return Folder() / kParkingPicture;
    std::string world = sceneName;
    if (sceneName == GameplaySceneBuilder::kSceneName) {
        const int level = engine::PlayerPrefs::GetInt(PreferenceKeys::kCurrentLevel, 0);
        const std::vector<int>& worlds = LevelWorlds();
        // The saved level may lie outside the list, and a negative entry counts as no world; both
        // give no picture.
        if (level < 0 || static_cast<size_t>(level) >= worlds.size() || worlds[static_cast<size_t>(level)] < 0) return {};
        world = GameManager::kEnvironmentPrefix + std::to_string(worlds[static_cast<size_t>(level)]);
    }
    // Searching backwards from position 0 can match there alone, which makes this a test for the
    // prefix.
    if (world.rfind(GameManager::kEnvironmentPrefix, 0) != 0) return {};  // the menu: no world of its own
    return Folder() / (world + ".png");
}

std::shared_ptr<engine::Texture> LoadingPictures::Of(const std::string& sceneName) {
    const std::filesystem::path file = FileOf(sceneName);
    if (file.empty()) return nullptr;
    // With an error code the check answers false on a file system failure and does not throw.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return nullptr;  // a world without a picture: the plain screen
    return engine::TextureLibrary::Load(file);
}

}  // namespace game
