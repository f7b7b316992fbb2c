#pragma once

#include "core/scene/engine.h"
#include "core/scene/ref.h"
#include "core/math/vector2.h"

#include <vector>

namespace engine {

class Button;

// The keyboard's way through the on-screen buttons, so a keyboard alone can play. Of the
// interactable buttons a press can reach (nothing covers their centre), one has the focus:
// the one marked `startsFocused`, else the first in reading order, kept for as long as it
// stays reachable (a marked one coming into reach later takes over from the first in
// reading order, unless the player has moved the focus). The arrow keys and
// W/A/S/D move it to the nearest button that way, Return presses it, the PAUSE / BACK
// action (Escape, the pad's START, as bound) presses the reachable button marked `isCancel`
// (back, close, pause). Only buttons take the focus, and
// never one marked `pointerOnly` (an ad's picture);
// sliders, toggles and other controls are left to the pointer.
//
// While a control the direction keys drive is reachable (the pedals), the focus steps
// aside: those keys drive, Return presses only a reachable button marked
// `takesReturnWhileDriving` (it holds the focus then), and Escape still presses the cancel button.
// Presses go through the event system as a tap at the button's centre.
class KeyboardFocus : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kKeyboardFocus;
    KeyboardFocus();
    void BeforeFrame() override;

    // The button Return would press now; null when none is reachable, and while driving
    // unless a button takes Return then.
    Button* focused();
    // While the controls screen waits for a key to bind, no key moves or presses anything.
    void SetSuspended(bool suspended) { suspended_ = suspended; }

private:
    // What the keyboard can reach right now, with the focus brought up to date.
    struct Reach {
        std::vector<Button*> buttons;
        bool driving = false;
        Button* focus = nullptr;
    };
    Reach Look();
    void Move(const Reach& reach, Vector2 direction);
    static void PressCancel(const Reach& reach);
    // The first in reading order of the buttons `marked` picks; null when it picks none.
    static Button* FirstMarked(const std::vector<Button*>& buttons, bool (*marked)(const Button&));

    Ref<Button> focus_;
    // The focus went to the first in reading order because no button marked startsFocused
    // was in reach; one that comes into reach later takes it over.
    bool stopGap_ = false;
    bool suspended_ = false;
};

}  // namespace engine
