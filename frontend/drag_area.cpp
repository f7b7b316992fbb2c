/*
 * Raises the drag events from press and release, and ends a held drag before the base class
 * handles disabling.
 */
#include "frontend/drag_area.h"

namespace game {

void DragArea::OnPointerDown(engine::Vector2) { onBeginDrag.Invoke(); }

void DragArea::OnPointerUp(engine::Vector2) { onEndDrag.Invoke(); }

void DragArea::OnDisable() {
    if (pressed()) onEndDrag.Invoke();
    Selectable::OnDisable();
}

}  // namespace game
