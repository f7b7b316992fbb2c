#pragma once

#include "app/command_line.h"

namespace game {

// `shuttle-trails --replay FILE`: plays a recorded level run back on a folder of its own
// (the player's progress is never touched) and checks that it ends as it did. A replay of
// another format or game version, or of a level whose files changed, is refused with the
// reason and nothing is played.
class ReplayCommand {
public:
    // 0 when the run ended as recorded, 1 when it did not, 2 when it was refused.
    static int Run(const LaunchOptions& options);
};

}  // namespace game
