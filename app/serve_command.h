#pragma once

#include "app/command_line.h"

namespace game {

// `shuttle-trails --serve [--port N]`: the content server alone, without the game. Prints
// its URL and serves until SIGINT (Ctrl-C) or SIGTERM, then stops cleanly.
class ServeCommand {
public:
    // 0 after a clean stop, 1 when the server could not start.
    static int Run(const LaunchOptions& options);
};

}  // namespace game
