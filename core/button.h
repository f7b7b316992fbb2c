#pragma once

#include "core/event.h"
#include "core/selectable.h"

namespace engine {

// Raises onClick when pressed and released over itself while interactable.
class Button : public Selectable {
public:
    Event<> onClick;
    // It backs out of where the player is (back, close, pause): the Escape key presses it.
    bool isCancel = false;

protected:
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
