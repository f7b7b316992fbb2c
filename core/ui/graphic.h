#pragma once

#include "core/scene/behaviour.h"
#include "core/math/color.h"
#include "core/math/rect.h"

namespace engine {

class RectTransform;

// Something a canvas draws. With raycastTarget it also catches pointer presses, which is
// how a panel behind nothing interactive still blocks the buttons under it.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform* rectTransform() const;
    Rect worldRect() const;  // empty when the element has no layout
};

}  // namespace engine
