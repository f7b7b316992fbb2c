#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/math/rect.h"
#include "core/math/vector2.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
struct Vector3;
}  // namespace engine

namespace game {

// A marker at the screen edge pointing at the nearest shown goal beacon while the main
// camera cannot see it, hidden while it can; moved in from the edge where a control or a label stands. Lives on a whole-screen holder in the driving
// panel; `marker` is the element it moves along the edge, `caption` its text.
class GoalArrow : public engine::Behaviour {
public:
    static constexpr float kEdgeMargin = 0.08f;  // of the screen, between the marker and the edge
    // At the foot it stays above the speed and gear read-out.
    static constexpr float kBottomMargin = 0.16f;
    static constexpr float kAimHeight = 2.0f;    // metres above the beacon's floor it points at
    // Steps, each a tenth of the way in towards the middle, it takes to clear a control.
    static constexpr int kClearingSteps = 12;

    engine::Ref<engine::RectTransform> marker;
    engine::Ref<engine::Text> caption;

    void LateUpdate() override;
    // Where on the screen (viewport 0..1) the marker goes for a goal at `world`, and whether
    // it shows at all: false while the goal lies inside the camera's view.
    static bool EdgePoint(const engine::Camera& camera, const engine::Vector3& world, engine::Vector2& point);
    // The caption for a marker at `point`: an arrow towards the edge it sits on and the distance.
    static std::string Caption(engine::Vector2 point, float metres);

private:
    // True when the marker (or its caption) lies on a control the player may press or on a label.
    bool CoversAControl() const;
    bool Covers(const engine::Rect& area, const engine::GameObject& object) const;
};

}  // namespace game
