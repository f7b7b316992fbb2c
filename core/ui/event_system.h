#pragma once

#include "core/scene/engine.h"
#include "core/scene/ref.h"
#include "core/ui/selectable.h"
#include "core/math/vector2.h"

#include <vector>

namespace engine {

class Graphic;

// Routes pointer presses to UI controls. The top-most raycast target under the point
// decides: canvases with a higher sorting order lie on top (equal orders: the later one
// in the hierarchy), and within a canvas later siblings and children lie on top of what
// comes before them. The press goes to the first active, enabled Selectable on that
// target's object or its parents; when that control is not interactable, or there is
// none (a panel), the press is swallowed. One pointer at a time: the first finger, or
// the left mouse button when no finger is down.
class EventSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kPointerEvents;
    EventSystem();
    static EventSystem& Current();  // of the running engine, created on first use

    // A tap: down and up at the same point. Returns the control that got the click.
    Selectable* Press(Vector2 screenPoint);
    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    Selectable* PointerUp(Vector2 screenPoint);  // the control clicked, if any
    void PointerCancel();

    // Raycast targets under the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // The control a press at the point would reach, or null when none or blocked.
    Selectable* HandlerAt(Vector2 screenPoint) const;
    // Every raycast target on screen, bottom-most first: gathered once, it answers
    // HandlerAmong for many points.
    std::vector<Graphic*> RaycastTargets() const;
    static Selectable* HandlerAmong(const std::vector<Graphic*>& targets, Vector2 screenPoint);
    bool IsPointerOverUi(Vector2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }
    Selectable* pressedControl() const { return pressed_.get(); }

    bool readInput = true;  // take presses from InputState each frame
    void BeforeFrame() override;

private:
    Ref<Selectable> pressed_;
    Vector2 lastPoint_;
};

}  // namespace engine
