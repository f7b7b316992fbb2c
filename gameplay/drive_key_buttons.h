#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace platform {
class GearButton;
class HoldButton;
}  // namespace platform

namespace game {

// Drives the on-screen controls from the keyboard: W/S/A/D or the arrows hold the pedal and
// steering buttons as if touched, the space bar changes gear.
class DriveKeyButtons : public engine::Behaviour {
public:
    engine::Ref<platform::HoldButton> raceButton;
    engine::Ref<platform::HoldButton> brakeButton;
    engine::Ref<platform::HoldButton> leftButton;
    engine::Ref<platform::HoldButton> rightButton;
    engine::Ref<platform::GearButton> gearButton;

    void Update() override;
};

}  // namespace game
