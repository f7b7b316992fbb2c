#pragma once

#include <string>

namespace platform {

// The two stored keys per achievement that the game and the achievements component share:
// the game writes "Achievement" + n + "Available" when achievement n is reached and reads
// "Achievement" + n + "Claimed" before flagging it again; the component reads both. Kept
// here, below the game, so that both sides build them from one place.
class AchievementKeys {
public:
    static std::string Available(int id) { return "Achievement" + std::to_string(id) + "Available"; }
    static std::string Claimed(int id) { return "Achievement" + std::to_string(id) + "Claimed"; }
};

}  // namespace platform
