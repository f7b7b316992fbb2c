/*
 * Gives a drawn element its layout component on waking, and reads its screen rectangle from that
 * component when asked.
 */
#include "core/ui/graphic.h"

#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::worldRect() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->GetWorldRect() : Rect{};
}

}  // namespace engine
