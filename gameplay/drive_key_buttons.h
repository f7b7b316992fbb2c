#pragma once

#include "core/input/input_bindings.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

#include <array>

namespace platform {
class GearButton;
class HoldButton;
}  // namespace platform

namespace game {

// Drives the on-screen controls from the keys and pad controls the player bound
// (ActionInput; W/S/A/D or the arrows by default): a key holds the pedal or steering button
// as if touched, CHANGE GEAR's key changes gear. A hold action set to toggle is turned on
// by one press and off by the next, the on-screen button too; turning one pedal (or one
// way of steering) on turns its opposite off.
class DriveKeyButtons : public engine::Behaviour {
public:
    engine::Ref<platform::HoldButton> raceButton;
    engine::Ref<platform::HoldButton> brakeButton;
    engine::Ref<platform::HoldButton> leftButton;
    engine::Ref<platform::HoldButton> rightButton;
    engine::Ref<platform::GearButton> gearButton;

    void Update() override;

private:
    void Follow(platform::HoldButton* button, engine::InputAction action);
    std::array<bool, 4> wasPressing_{};
};

}  // namespace game
