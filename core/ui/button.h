#pragma once

#include "core/flow/event.h"
#include "core/ui/selectable.h"

namespace engine {

// Raises onClick when pressed and released over itself while interactable.
class Button : public Selectable {
public:
    Event<> onClick;
    // It backs out of where the player is (back, close, pause): the Escape key presses it.
    bool isCancel = false;
    // The safe answer of a question (NO to quitting): the keyboard focus starts here when the
    // screen comes up, whatever the reading order says.
    bool startsFocused = false;
    // What the player does at a stop while the pedals hold the direction keys (open the door):
    // Return presses it even then.
    bool takesReturnWhileDriving = false;
    // Pressed by a pointer alone (an ad's picture, which opens the advertiser's page): the
    // keyboard's focus never lands on it, so Return cannot leave the game by accident.
    bool pointerOnly = false;

protected:
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
