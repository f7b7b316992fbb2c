/*
 * Turns taps, pedals and gear changes into actions on the scene's own on-screen buttons. Taps go
 * by object name; the rest goes through the vehicle controls that Controls finds and keeps.
 */
#include "app/screen_button_hands.h"

#include "core/ui/event_system.h"
#include "core/scene/find_objects.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_queries.h"
#include "platform/vehicle/gear_button.h"
#include "platform/vehicle/hold_button.h"
#include "platform/vehicle/vehicle_controls.h"

namespace game {

bool ScreenButtonHands::Press(std::string_view buttonObject) { return engine::UiQueries::PressButton(buttonObject); }

void ScreenButtonHands::Hold(Pedals pedals) {
    platform::VehicleControls* controls = Controls();
    if (!controls) return;
    // A finger holds only what it can reach: a button under an ad or a panel is let go.
    auto hold = [](const engine::Ref<platform::HoldButton>& button, bool down) {
        if (!button) return;
        const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
        // The button itself must be what the event system finds at the centre of its rectangle.
        const bool reachable =
            rect && engine::EventSystem::Current().HandlerAt(rect->GetWorldRect().center()) == button.get();
        // Written on every call, so a pedal no longer asked for is released.
        button->pressing = down && reachable;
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

platform::VehicleControls* ScreenButtonHands::Controls() {
    // The lookup is repeated until it finds the controls; until then Hold and ChangeGear do
    // nothing.
    if (!controls_) controls_ = engine::FindObjectOfType<platform::VehicleControls>(true);
    return controls_.get();
}

}  // namespace game
