#pragma once

namespace game {

// The game's side of the achievements: it only raises availability flags, which the
// achievements component reads. Numbers run 1..6.
class AchievementFlags {
public:
    // Flags achievement n as available unless it was claimed.
    static void Offer(int n);
    static bool IsClaimed(int n);
};

}  // namespace game
