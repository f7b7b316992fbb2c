#pragma once

#include "app/command_line.h"

#include <filesystem>

namespace game {

// Starts the engine with the game's scenes and runs frames until told to stop.
int RunGame(const LaunchOptions& options);

// A new temporary data folder named after `purpose`; empty, with the reason logged, when it
// cannot be made.
std::filesystem::path MakeFreshDataDir(const std::string& purpose);

}  // namespace game
