#pragma once

#include "core/flow/event.h"
#include "core/ui/selectable.h"
#include "core/math/vector2.h"

namespace game {

// A touch area under the menu's buttons: a press held on it is a drag, from the press to
// the release, for cameras turned by dragging.
class DragArea : public engine::Selectable {
public:
    engine::Event<> onBeginDrag;
    engine::Event<> onEndDrag;

    // A drag cut short by hiding the area still ends, so nothing stays turning.
    void OnDisable() override;

protected:
    void OnPointerDown(engine::Vector2 screenPoint) override;
    void OnPointerUp(engine::Vector2 screenPoint) override;
};

}  // namespace game
