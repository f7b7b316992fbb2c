#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/color.h"
#include "core/math/rect.h"

namespace engine {

class RectTransform;

// Something a canvas draws. With raycastTarget it also catches pointer presses, which is
// how a panel behind nothing interactive still blocks the buttons under it. Listed while
// enabled, so finding what a press meets reads that list instead of walking every canvas.
class Graphic : public ListedBehaviour<Graphic> {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform* rectTransform() const;
    Rect worldRect() const;  // empty when the element has no layout
};

}  // namespace engine
