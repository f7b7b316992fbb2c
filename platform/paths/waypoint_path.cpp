/*
 * Holds a route's points, which come from code or are gathered once from the child transforms.
 */
#include "platform/paths/waypoint_path.h"

#include "core/system/logger.h"
#include "core/scene/transform.h"
#include "core/scene/game_object.h"

namespace platform {

using engine::Vector3;

void WaypointPath::SetPoints(std::vector<Vector3> points) {
    // Marking the points as resolved, even for an empty list, keeps the children from being read
    // later.
    points_ = std::move(points);
    resolved_ = true;
}

const std::vector<Vector3>& WaypointPath::Points() {
    if (!resolved_) {
        // Set before gathering, so a path without children warns once.
        resolved_ = true;
        for (engine::Transform* child : transform()->children()) points_.push_back(child->position());
        if (points_.empty()) engine::Logger::Warning("WaypointPath '" + gameObject()->name() + "' has no points");
    }
    return points_;
}

float WaypointPath::Length() {
    const auto& points = Points();
    float total = 0;
    // Starts at the second point; with none or one the length is 0.
    for (size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    return total;
}

}  // namespace platform
