/*
 * Keeps a captioned marker on the screen's edge, pointing at the nearest beacon while that is out
 * of view. LateUpdate picks the beacon, EdgePoint turns its world position into a viewport point
 * or reports it visible, and Caption words the direction and distance. The marker is then placed
 * and drawn inwards step by step while CoversAControl finds it, together with its caption, over
 * another element of the canvas. Nothing is carried over between frames, so the marker starts
 * again from the edge each time.
 */
#include "gameplay/goal_arrow.h"

#include "core/graphics/camera.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/ui/selectable.h"
#include "core/ui/canvas.h"
#include "core/system/screen.h"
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
    // point is left unwritten here, so callers may read it only after a true result.
    if (inFront && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) return false;
    // In front the projection gives the way to turn; behind it is mirrored, so the camera's
    // own left/right and up/down are used.
    const Vector3 local = camera.transform()->InverseTransformDirection(world - camera.transform()->position());
    Vector2 towards = inFront ? Vector2{viewport.x - 0.5f, viewport.y - 0.5f} : Vector2{local.x, local.y};
    // Too short to give a direction; down is chosen, which also keeps the reach below from
    // dividing by almost nothing on both axes.
    if (std::abs(towards.x) < 1e-4f && std::abs(towards.y) < 1e-4f) towards = {0, -1};  // straight behind
    // Out along that direction, from the middle of the rectangle inside the margins to its edge.
    const Vector2 middle{0.5f, (kBottomMargin + 1 - kEdgeMargin) / 2};
    // Half the size of the allowed rectangle: 0.42 across and 0.38 up, about a middle at (0.5,
    // 0.54), which is raised by the larger bottom margin.
    const Vector2 half{0.5f - kEdgeMargin, (1 - kEdgeMargin - kBottomMargin) / 2};
    // The side met first sets the reach. For towards (0.84, 0.19) the sides give 0.5 and 2, so 0.5
    // wins and the point is (0.92, 0.635), on the right edge.
    const float reach = std::min(std::abs(towards.x) > 1e-6f ? half.x / std::abs(towards.x) : 1e9f,
                                 std::abs(towards.y) > 1e-6f ? half.y / std::abs(towards.y) : 1e9f);
    point = {middle.x + towards.x * reach, middle.y + towards.y * reach};
    return true;
}

// The larger offset from the screen's centre picks the arrow, and a draw goes to left or right:
// (0.92, 0.635) at 37.6 m reads "GOAL 38 m >>".
std::string GoalArrow::Caption(Vector2 point, float metres) {
    const std::string distance = std::to_string(static_cast<int>(std::lround(metres))) + " m";
    const float dx = point.x - 0.5f, dy = point.y - 0.5f;
    if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? "<< GOAL " + distance : "GOAL " + distance + " >>";
    return dy < 0 ? "v GOAL " + distance + " v" : "^ GOAL " + distance + " ^";
}

bool GoalArrow::CoversAControl() const {
    engine::Rect area = marker->GetWorldRect();
    if (caption && caption->rectTransform()) {
        const engine::Rect words = caption->rectTransform()->GetWorldRect();
        const float x0 = std::min(area.x, words.x), y0 = std::min(area.y, words.y);
        // The box around both, so the gap between marker and caption counts as covered too.
        area = {x0, y0, std::max(area.xMax(), words.xMax()) - x0, std::max(area.yMax(), words.yMax()) - y0};
    }
    const engine::Canvas* canvas = marker->rootCanvas();
    return canvas && Covers(area, *canvas->gameObject());
}

// Walks the tree from object downwards and stops at the first overlap. An inactive object ends its
// branch, and so does the marker, which would otherwise collide with itself.
bool GoalArrow::Covers(const engine::Rect& area, const engine::GameObject& object) const {
    if (!object.activeInHierarchy() || &object == marker->gameObject()) return false;
    const auto* control = object.GetComponent<engine::Selectable>();
    const auto* label = object.GetComponent<engine::Text>();
    const bool counts = (control && control->enabled()) || (label && label->enabled() && !label->text.empty());
    if (const auto* layout = counts ? object.GetComponent<engine::RectTransform>() : nullptr) {
        const engine::Rect r = layout->GetWorldRect();
        // A control as wide as the screen is a backdrop taking drags behind everything.
        const bool backdrop = control && r.width >= static_cast<float>(engine::Screen::width());
        // Strict comparisons: areas that only share an edge do not overlap.
        if (!backdrop && area.x < r.xMax() && r.x < area.xMax() && area.y < r.yMax() && r.y < area.yMax()) return true;
    }
    // Reached also for objects that do not count themselves, such as plain holders and backdrops,
    // since their children may.
    for (const engine::Transform* child : object.transform()->children())
        if (Covers(area, *child->gameObject())) return true;
    return false;
}

void GoalArrow::LateUpdate() {
    if (!marker) return;
    engine::Camera* camera = engine::Camera::main();
    GoalBeacon* goal = camera ? GoalBeacon::Nearest(camera->transform()->position()) : nullptr;
    Vector2 point;
    const Vector3 aim = goal ? goal->transform()->position() + Vector3{0, kAimHeight, 0} : Vector3::zero();
    // A goal is only looked up when there is a camera, so testing goal covers both pointers.
    const bool show = goal && EdgePoint(*camera, aim, point);
    marker->gameObject()->SetActive(show);
    if (!show) return;
    // The caption is worded from the edge point, before the marker moves inwards, so its arrow
    // does not depend on the clearing.
    const Vector2 edge = point;
    if (caption) caption->text = Caption(edge, (aim - camera->transform()->position()).magnitude());
    // At the edge the driving controls and the next-ad box stand: the marker moves in towards
    // the middle, along its own direction, until it lies clear of them.
    const Vector2 middle{0.5f, (kBottomMargin + 1 - kEdgeMargin) / 2};
    // With no offset of its own the marker stands exactly where its anchors are put.
    marker->anchoredPosition = Vector2{0, 0};
    // Tries the edge and then up to 12 points further in. Each step keeps 0.9 of the remaining
    // way, so the last lies at about 0.28 of it; if that is covered too, the marker stays there.
    for (int step = 0; step <= kClearingSteps; ++step) {
        marker->SetAnchors(point, point);
        if (!CoversAControl()) break;
        point = {middle.x + (point.x - middle.x) * 0.9f, middle.y + (point.y - middle.y) * 0.9f};
    }
}

}  // namespace game
