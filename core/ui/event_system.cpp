/*
 * Turns each frame's touch or mouse state into presses on Selectables. BeforeFrame reads
 * InputState and calls the Pointer methods, which find a control through HandlerAt and the list
 * from RaycastTargets. Between down and up, pressed_ remembers the control that took the press, so
 * drags and the release go to it wherever the pointer is. lastPoint_ serves to spot mouse movement
 * and to give a cancelled press a position.
 */
#include "core/ui/event_system.h"

#include "core/ui/canvas.h"
#include "core/scene/component_registry.h"
#include "core/scene/game_object.h"
#include "core/ui/graphic.h"
#include "core/input/input_state.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

// Climbs from the object to the top of its tree. Inactive or disabled controls are passed over, so
// an enabled one further up can still take the press.
Selectable* FirstLiveSelectable(GameObject* start) {
    for (Transform* t = start->transform(); t; t = t->parent())
        for (Selectable* selectable : t->gameObject()->GetComponents<Selectable>())
            if (selectable->isActiveAndEnabled()) return selectable;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    // There from the start, so its turn (before this one) snapshots the first frame read here.
    Engine::Current().GetOrAddSystem<InputState>();
}

EventSystem& EventSystem::Current() { return Engine::Current().GetOrAddSystem<EventSystem>(); }

// Graphics in the order the canvases draw them: root canvases by sorting order, and within
// one, parents before children, earlier siblings first. Read from the enabled graphics in
// hierarchy order, each put under the root canvases above it, which is what a walk of each
// root canvas's objects meets, without visiting every component of every object.
std::vector<Graphic*> EventSystem::RaycastTargets() const {
    const std::vector<Canvas*> roots = Canvas::RootsInDrawingOrder();
    Engine* engine = Engine::CurrentOrNull();
    // Looked up without being created: with no registry of graphics there is nothing to hit.
    auto* graphics = engine ? engine->GetSystem<ComponentRegistry<Graphic>>() : nullptr;
    if (roots.empty() || !graphics) return {};
    std::vector<std::vector<Graphic*>> underRoot(roots.size());
    std::vector<size_t> found;
    for (Graphic* graphic : graphics->inHierarchyOrder()) {
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        found.clear();
        bool leaving = false;
        // One climb answers two questions: which root canvases lie above the graphic, and whether
        // it or a parent is about to be destroyed. Such a graphic is dropped, and one under no
        // root canvas ends up in no list.
        for (Transform* t = graphic->transform(); t && !leaving; t = t->parent()) {
            GameObject* object = t->gameObject();
            leaving = object->IsDestroyRequested();
            for (size_t i = 0; i < roots.size(); ++i)
                if (roots[i]->gameObject() == object) found.push_back(i);
        }
        if (leaving) continue;
        // The lists follow the order of the roots, so joining them below gives canvas order first
        // and hierarchy order within each canvas.
        for (size_t i : found) underRoot[i].push_back(graphic);
    }
    std::vector<Graphic*> drawn;
    for (const auto& list : underRoot) drawn.insert(drawn.end(), list.begin(), list.end());
    return drawn;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Graphic*> drawn = RaycastTargets();
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->worldRect().Contains(screenPoint)) hits.push_back(*it);
    return hits;
}

Selectable* EventSystem::HandlerAmong(const std::vector<Graphic*>& targets, Vector2 screenPoint) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!(*it)->worldRect().Contains(screenPoint)) continue;
        Selectable* handler = FirstLiveSelectable((*it)->gameObject());
        // The top-most graphic under the point settles the matter even when the answer is null;
        // controls beneath it are not tried.
        return handler && handler->IsInteractable() ? handler : nullptr;
    }
    return nullptr;
}

Selectable* EventSystem::HandlerAt(Vector2 screenPoint) const { return HandlerAmong(RaycastTargets(), screenPoint); }

void EventSystem::PointerDown(Vector2 screenPoint) {
    // A press that is still open is ended without a click first, so its control is not left
    // pressed when pressed_ is overwritten.
    PointerCancel();
    lastPoint_ = screenPoint;
    Selectable* target = HandlerAt(screenPoint);
    // Stored before the control is told, so code it runs already sees it as pressedControl().
    pressed_ = target;
    if (target) target->PointerDown(screenPoint);
}

void EventSystem::PointerMove(Vector2 screenPoint) {
    lastPoint_ = screenPoint;
    if (Selectable* target = pressed_.get()) target->PointerDrag(screenPoint);
}

Selectable* EventSystem::PointerUp(Vector2 screenPoint) {
    lastPoint_ = screenPoint;
    Selectable* target = pressed_.get();
    // Cleared before the control is told, so a handler that cancels or starts a press does not
    // release this one a second time.
    pressed_.reset();
    if (!target) return nullptr;
    // Decided before the callback, which may move or hide controls. Releasing over something else,
    // or over a control that is no longer interactable, is not a click.
    bool over = HandlerAt(screenPoint) == target;
    // The click may destroy the control, so the result is read back through a Ref and not from the
    // raw pointer.
    Ref<Selectable> alive(target);
    target->PointerUp(screenPoint, over);
    return over ? alive.get() : nullptr;
}

void EventSystem::PointerCancel() {
    Selectable* target = pressed_.get();
    pressed_.reset();
    // Passing false releases the control without a click.
    if (target) target->PointerUp(lastPoint_, false);
}

Selectable* EventSystem::Press(Vector2 screenPoint) {
    PointerDown(screenPoint);
    return PointerUp(screenPoint);
}

void EventSystem::BeforeFrame() {
    if (!readInput) return;
    const InputState& input = InputState::Current();
    // While there is a touch the mouse is not read at all, and only the first touch counts.
    if (!input.touches().empty()) {
        const Touch& touch = input.touches().front();
        switch (touch.phase) {
            case TouchPhase::Began: PointerDown(touch.position); break;
            case TouchPhase::Moved: PointerMove(touch.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: PointerUp(touch.position); break;
            case TouchPhase::Canceled: PointerCancel(); break;
        }
        return;
    }
    Vector2 point = input.pointer();
    // Down, move and up are tested in this order so that a click begun and ended within one frame
    // still arrives whole. PointerDown sets lastPoint_, so no drag follows it in the same frame.
    if (input.GetMouseButtonDown(0)) PointerDown(point);
    if (input.GetMouseButton(0) && point != lastPoint_) PointerMove(point);
    if (input.GetMouseButtonUp(0)) PointerUp(point);
}

}  // namespace engine
