/*
 * Turns the autopilot's decisions into the state of the on-screen controls. Pedals and gear go
 * through one cached VehicleControls, and while none is found they do nothing.
 */
#include "app/screen_button_hands.h"

#include "core/find_objects.h"
#include "core/ui_queries.h"
#include "platform/gear_button.h"
#include "platform/hold_button.h"
#include "platform/vehicle_controls.h"

namespace game {

bool ScreenButtonHands::Press(std::string_view buttonObject) { return engine::UiQueries::PressButton(buttonObject); }

// Writes all four buttons on each call, so a pedal not set in `pedals` comes up without a separate
// release.
void ScreenButtonHands::Hold(Pedals pedals) {
    platform::VehicleControls* controls = Controls();
    if (!controls) return;
    auto hold = [](const engine::Ref<platform::HoldButton>& button, bool down) {
        if (button) button->pressing = down;
    };
    hold(controls->raceButton, pedals.race);
    hold(controls->brakeButton, pedals.brake);
    hold(controls->leftButton, pedals.left);
    hold(controls->rightButton, pedals.right);
}

void ScreenButtonHands::ChangeGear() {
    platform::VehicleControls* controls = Controls();
    if (controls && controls->gearButton) controls->gearButton->ChangeGear();
}

// The search is repeated on each call until it finds something.
platform::VehicleControls* ScreenButtonHands::Controls() {
    if (!controls_) controls_ = engine::FindObjectOfType<platform::VehicleControls>(true);
    return controls_.get();
}

}  // namespace game
