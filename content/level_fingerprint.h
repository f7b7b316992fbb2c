#pragma once

#include "content/game_scenes.h"

#include <filesystem>
#include <string>

namespace game {

// A short hash of the files a level is made of (a mission layout with its environment, or
// a parking lot): a replay recorded on other files than these is refused. Empty when the
// level does not exist or its files cannot be read.
std::string LevelFingerprint(const std::filesystem::path& assetsDir, const GameContent& content, const std::string& mode,
                             int level);

}  // namespace game
