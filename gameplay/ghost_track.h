#pragma once

#include "gameplay/replay.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The path of a recorded run, to be driven again beside the player: where its vehicle stood
// at any game time of the level, and how far the player is ahead of it or behind at a zone.
class GhostTrack {
public:
    GhostTrack() = default;
    GhostTrack(std::vector<ReplayPose> poses, std::vector<double> zones);

    bool empty() const { return poses_.empty(); }
    const std::vector<ReplayPose>& poses() const { return poses_; }
    const std::vector<double>& zones() const { return zones_; }

    // The pose at `seconds`: a recorded one exactly at its own time, a blend of the two round
    // it in between; the first before the run's start and the last after its end.
    ReplayPose PoseAt(double seconds) const;
    // The player reached zone `index` at `seconds`: how much later than the recorded run
    // (negative when ahead); nothing for a zone the recorded run never reached.
    std::optional<double> SplitAt(size_t index, double seconds) const;
    // "-2.4 s" ahead, "+1.1 s" behind, to a tenth; a tie is "+0.0 s".
    static std::string SplitText(double split);

private:
    std::vector<ReplayPose> poses_;  // in time order
    std::vector<double> zones_;
};

}  // namespace game
