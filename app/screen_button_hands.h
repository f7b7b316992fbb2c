#pragma once

#include "app/autopilot_hands.h"
#include "core/scene/ref.h"

namespace platform {
class VehicleControls;
}

namespace game {

// Acts as a finger on the screen: taps buttons through the event system and holds the
// scene's on-screen pedal and steering buttons.
class ScreenButtonHands : public AutopilotHands {
public:
    bool Press(std::string_view buttonObject) override;
    void Hold(Pedals pedals) override;
    void ChangeGear() override;

private:
    platform::VehicleControls* Controls();

    // The scene's on-screen controls, looked up once they exist.
    engine::Ref<platform::VehicleControls> controls_;
};

}  // namespace game
