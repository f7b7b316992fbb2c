#pragma once

#include "core/ui/selectable.h"

namespace platform {

// An on-screen pedal or steering button that acts while held (race, brake, left, right).
// `pressing` follows the pointer through the event system; the keyboard helper sets it
// directly too, so both ways of driving meet in one flag.
// With `toggles` a press turns it on and the next press off, for players who cannot hold.
class HoldButton : public engine::Selectable {
public:
    bool pressing = false;
    bool toggles = false;

    bool DrivenByDirectionKeys() const override { return true; }
    bool showsPressed() const override { return pressed() || pressing; }

    // A button hidden while held must not stay stuck down.
    void OnDisable() override;

protected:
    void OnPointerDown(engine::Vector2 screenPoint) override;
    void OnPointerUp(engine::Vector2 screenPoint) override;
};

}  // namespace platform
