#pragma once

#include <string>

namespace game {

// Where one kind of level run keeps its levels and progress: what tells a mission level from
// a parking level to the code both controllers share.
struct LevelMode {
    std::string name;             // in log lines: "Mission", "Parking"
    std::string scene;            // the level scene; Restart and Next load it again
    std::string layoutsPath;      // resource prefix of the layout templates
    std::string vehiclesPath;     // resource prefix of the vehicle templates
    std::string currentLevelKey;  // the stored level to play
    std::string unlockedKey;      // the stored highest unlocked level
    int highestUnlockable = 0;    // the unlock counter never passes it
};

}  // namespace game
