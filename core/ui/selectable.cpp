#include "core/ui/selectable.h"

#include "core/ui/event_system.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    // Presses from the window reach the controls only through the event system, which no
    // one else starts.
    EventSystem::Current();
}

void Selectable::PointerDown(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    pressed_ = true;
    OnPointerDown(screenPoint);
}

void Selectable::PointerDrag(Vector2 screenPoint) {
    if (pressed_ && IsInteractable()) OnDrag(screenPoint);
}

void Selectable::PointerUp(Vector2 screenPoint, bool releasedOverSelf) {
    bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed) OnPointerUp(screenPoint);
    if (wasPressed && releasedOverSelf && IsInteractable()) OnClick();
}

}  // namespace engine
