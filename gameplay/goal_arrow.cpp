#include "gameplay/goal_arrow.h"

#include "core/graphics/camera.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/scene/transform.h"
#include "gameplay/goal_beacon.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;

bool GoalArrow::EdgePoint(const engine::Camera& camera, const Vector3& world, Vector2& point) {
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    const bool inFront = viewport.z > camera.nearClipPlane;
    if (inFront && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) return false;
    // In front the projection gives the way to turn; behind it is mirrored, so the camera's
    // own left/right and up/down are used.
    const Vector3 local = camera.transform()->InverseTransformDirection(world - camera.transform()->position());
    Vector2 towards = inFront ? Vector2{viewport.x - 0.5f, viewport.y - 0.5f} : Vector2{local.x, local.y};
    if (std::abs(towards.x) < 1e-4f && std::abs(towards.y) < 1e-4f) towards = {0, -1};  // straight behind
    // Out along that direction, from the middle of the rectangle inside the margins to its edge.
    const Vector2 middle{0.5f, (kBottomMargin + 1 - kEdgeMargin) / 2};
    const Vector2 half{0.5f - kEdgeMargin, (1 - kEdgeMargin - kBottomMargin) / 2};
    const float reach = std::min(std::abs(towards.x) > 1e-6f ? half.x / std::abs(towards.x) : 1e9f,
                                 std::abs(towards.y) > 1e-6f ? half.y / std::abs(towards.y) : 1e9f);
    point = {middle.x + towards.x * reach, middle.y + towards.y * reach};
    return true;
}

std::string GoalArrow::Caption(Vector2 point, float metres) {
    const std::string distance = std::to_string(static_cast<int>(std::lround(metres))) + " m";
    const float dx = point.x - 0.5f, dy = point.y - 0.5f;
    if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? "<< GOAL " + distance : "GOAL " + distance + " >>";
    return dy < 0 ? "v GOAL " + distance + " v" : "^ GOAL " + distance + " ^";
}

void GoalArrow::LateUpdate() {
    if (!marker) return;
    engine::Camera* camera = engine::Camera::main();
    GoalBeacon* goal = camera ? GoalBeacon::Nearest(camera->transform()->position()) : nullptr;
    Vector2 point;
    const Vector3 aim = goal ? goal->transform()->position() + Vector3{0, kAimHeight, 0} : Vector3::zero();
    const bool show = goal && EdgePoint(*camera, aim, point);
    marker->gameObject()->SetActive(show);
    if (!show) return;
    marker->SetAnchors(point, point);
    marker->anchoredPosition = Vector2{0, 0};
    if (caption) caption->text = Caption(point, (aim - camera->transform()->position()).magnitude());
}

}  // namespace game
