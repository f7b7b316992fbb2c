/*
 * Answers two questions about a recorded run: where its vehicle stood at a given second, and how a
 * zone time compares with the recorded one. The pose lookup is a binary search, so the poses must
 * be in ascending time order.
 */
#include "gameplay/ghost_track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

GhostTrack::GhostTrack(std::vector<ReplayPose> poses, std::vector<double> zones)
    : poses_(std::move(poses)), zones_(std::move(zones)) {}

ReplayPose GhostTrack::PoseAt(double seconds) const {
    if (poses_.empty()) return {};
    auto after = std::upper_bound(poses_.begin(), poses_.end(), seconds,
                                  [](double t, const ReplayPose& pose) { return t < pose.seconds; });
    if (after == poses_.begin()) return poses_.front();
    const ReplayPose& before = *(after - 1);
    // The answer carries the time asked for, even past the end, where the last place is held.
    if (after == poses_.end() || before.seconds == seconds) return {seconds, before.position, before.rotation};
    // The search leaves after->seconds above seconds, so the divisor is positive even among poses
    // with equal times. Between 2.0 and 2.5, second 2.1 blends by 0.2.
    const float blend = static_cast<float>((seconds - before.seconds) / (after->seconds - before.seconds));
    return {seconds, engine::Vector3::Lerp(before.position, after->position, blend),
            engine::Quaternion::Slerp(before.rotation, after->rotation, blend)};
}

std::optional<double> GhostTrack::SplitAt(size_t index, double seconds) const {
    if (index >= zones_.size()) return std::nullopt;
    return seconds - zones_[index];
}

std::string GhostTrack::SplitText(double split) {
    // Rounded first, so that -0.04 reads as the tie it shows.
    const double tenths = std::round(split * 10);
    char text[32];
    // The sign is chosen apart from the number because rounding can leave a negative zero; -2.44
    // gives "-2.4 s".
    std::snprintf(text, sizeof text, "%c%.1f s", tenths < 0 ? '-' : '+', std::fabs(tenths) / 10);
    return text;
}

}  // namespace game
