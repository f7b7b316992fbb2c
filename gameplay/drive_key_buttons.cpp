#include "gameplay/drive_key_buttons.h"

#include "core/input/action_input.h"
#include "platform/vehicle/gear_button.h"
#include "platform/vehicle/hold_button.h"

namespace game {

using engine::ActionInput;
using engine::InputAction;

// A key going down presses the button; either key going up releases it, even while the
// other key of the pair is still held. Toggled, a press of a key or the pad flips it.
void DriveKeyButtons::Follow(platform::HoldButton* button, InputAction action) {
    if (!button) return;
    const ActionInput& actions = ActionInput::Current();
    button->toggles = actions.bindings().Of(action).toggle;
    if (button->toggles) {
        if (actions.Down(action)) button->pressing = !button->pressing;
    } else if (actions.KeyDown(action)) {
        button->pressing = true;
    } else if (actions.KeyUp(action)) {
        button->pressing = false;
    }
}

void DriveKeyButtons::Update() {
    platform::HoldButton* const buttons[] = {raceButton.get(), brakeButton.get(), leftButton.get(), rightButton.get()};
    constexpr InputAction kActions[] = {InputAction::Accelerate, InputAction::Brake, InputAction::SteerLeft,
                                        InputAction::SteerRight};
    for (size_t i = 0; i < 4; ++i) Follow(buttons[i], kActions[i]);
    // A toggled button that came on this frame (by key, pad or touch) puts out its opposite.
    for (size_t i = 0; i < 4; ++i) {
        platform::HoldButton* button = buttons[i];
        platform::HoldButton* opposite = buttons[i ^ 1];
        const bool pressing = button && button->pressing;
        if (pressing && !wasPressing_[i] && button->toggles && opposite && opposite->toggles) opposite->pressing = false;
    }
    for (size_t i = 0; i < 4; ++i) wasPressing_[i] = buttons[i] && buttons[i]->pressing;
    if (gearButton && ActionInput::Current().KeyDown(InputAction::ChangeGear)) gearButton->ChangeGear();
}

}  // namespace game
