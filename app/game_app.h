#pragma once

#include "app/command_line.h"

namespace game {

// Starts the engine with the game's scenes and runs frames until told to stop.
int RunGame(const LaunchOptions& options);

}  // namespace game
