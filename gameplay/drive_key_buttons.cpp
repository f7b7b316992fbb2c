#include "gameplay/drive_key_buttons.h"

#include "core/input/input.h"
#include "platform/vehicle/gear_button.h"
#include "platform/vehicle/hold_button.h"

namespace game {
namespace {

using engine::KeyCode;

// A key going down presses the button; either key going up releases it, even while the
// other key of the pair is still held.
void Follow(platform::HoldButton* button, KeyCode key, KeyCode arrow) {
    if (!button) return;
    if (engine::Input::GetKeyDown(key) || engine::Input::GetKeyDown(arrow)) button->pressing = true;
    else if (engine::Input::GetKeyUp(key) || engine::Input::GetKeyUp(arrow)) button->pressing = false;
}

}  // namespace

void DriveKeyButtons::Update() {
    Follow(raceButton, KeyCode::W, KeyCode::UpArrow);
    Follow(brakeButton, KeyCode::S, KeyCode::DownArrow);
    Follow(leftButton, KeyCode::A, KeyCode::LeftArrow);
    Follow(rightButton, KeyCode::D, KeyCode::RightArrow);
    if (gearButton && engine::Input::GetKeyDown(KeyCode::Space)) gearButton->ChangeGear();
}

}  // namespace game
