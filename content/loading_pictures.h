#pragma once

#include "core/graphics/texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The pictures the loading screens show of where a load leads: each world as the game's own
// renderer draws it (assets/pictures/loading/offroad<N>.png), a parking lot for the parking
// levels. A mission level's scene is pictured by the world of the level the store says is
// next. Set once the level data is read.
class LoadingPictures {
public:
    static constexpr const char* kFolder = "pictures/loading";
    static constexpr const char* kParkingPicture = "parking.png";

    // `levelWorlds`: the environment number of each mission level, level 0 first (-1: none).
    static void Set(std::filesystem::path assetsDir, std::vector<int> levelWorlds);
    // The picture of a load of `sceneName`; null when there is none.
    static std::shared_ptr<engine::Texture> Of(const std::string& sceneName);
    // The picture's file for a load of `sceneName`; empty when it has none.
    static std::filesystem::path FileOf(const std::string& sceneName);
};

}  // namespace game
