/*
 * Holds the points of a line and hands them out in world space. Single-point access goes through
 * CheckIndex, which logs a bad index and lets the caller carry on.
 */
#include "core/graphics/line_renderer.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <string>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Logger::Error("LineRenderer on '" + gameObject()->name() + "': position count " + std::to_string(count) +
                      " is negative");
        return;
    }
    // Growing or shrinking keeps the points that still fit; shrinking drops those at the end.
    positions_.resize(static_cast<size_t>(count));
}

bool LineRenderer::CheckIndex(int index, const char* call) const {
    if (index >= 0 && index < positionCount()) return true;
    Logger::Error(std::string("LineRenderer.") + call + " on '" + gameObject()->name() + "': index " +
                  std::to_string(index) + " is out of range (" + std::to_string(positionCount()) + " positions)");
    return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // A bad index yields the origin, which a caller cannot tell from a real point there.
    return CheckIndex(index, "GetPosition") ? positions_[static_cast<size_t>(index)] : Vector3::zero();
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Both branches return a copy, so the caller's list does not follow later changes to the
    // points or the transform.
    if (useWorldSpace) return positions_;
    std::vector<Vector3> world;
    world.reserve(positions_.size());
    for (const Vector3& p : positions_) world.push_back(transform()->TransformPoint(p));
    return world;
}

}  // namespace engine
