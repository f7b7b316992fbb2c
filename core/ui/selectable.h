#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/vector2.h"

namespace engine {

// A UI control the event system sends pointer presses to. It needs a Graphic with
// raycastTarget on its object or a child to be hit. A control that is not interactable
// still catches the press, so it blocks whatever lies under it. Listed while enabled, so the
// keyboard's focus finds the controls without walking every object.
class Selectable : public ListedBehaviour<Selectable> {
public:
    bool interactable = true;

    void Awake() override;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by a pointer right now; the renderer shows the pressed look.
    bool pressed() const { return pressed_; }
    // Drawn pressed: while a pointer holds it, or as the control itself says (a pedal held by
    // its key, or toggled on).
    virtual bool showsPressed() const { return pressed_; }
    // Held by the arrow keys and W/A/S/D (a pedal): while one is on screen, those keys are
    // not the keyboard focus's.
    virtual bool DrivenByDirectionKeys() const { return false; }

    // Called by the event system; points are in screen pixels.
    void PointerDown(Vector2 screenPoint);
    void PointerDrag(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint, bool releasedOverSelf);

    void OnDisable() override {
        pressed_ = false;
        ListedBehaviour::OnDisable();
    }

protected:
    virtual void OnPointerDown(Vector2 /*screenPoint*/) {}
    virtual void OnDrag(Vector2 /*screenPoint*/) {}
    // The pointer that pressed it let go (or was cancelled), wherever it was released.
    virtual void OnPointerUp(Vector2 /*screenPoint*/) {}
    virtual void OnClick() {}  // released over itself after pressing it

private:
    bool pressed_ = false;
};

}  // namespace engine
