#pragma once

namespace game {

// Whether a level shows the ghost of its best run: the player's choice on the Settings
// screen once made (kept in the progress file), else the setting "ghost.enabled".
class GhostChoice {
public:
    static bool Shown();
    static void Choose(bool shown);
};

}  // namespace game
