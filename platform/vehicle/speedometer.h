#pragma once

#include "core/scene/behaviour.h"
#include "core/math/color.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

#include <string>

namespace platform {

// The driving panel's read-out of the vehicle: its speed in whole km/h, whichever way it
// rolls, and its gear, D or R. The level points it at the vehicle it places; without one it
// reads a standing vehicle in D.
class Speedometer : public engine::Behaviour {
public:
    engine::Ref<VehicleController> vehicle;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> gearText;
    static constexpr engine::Color kReverseColour{1, 0.55f, 0.1f, 1};  // R stands out from D

    static std::string SpeedText(int kmh) { return std::to_string(kmh) + " km/h"; }
    static const char* GearText(VehicleGear gear) { return gear == VehicleGear::kReverse ? "R" : "D"; }

    void Start() override { Show(); }
    void LateUpdate() override { Show(); }

private:
    void Show();

    int shownKmh_ = -1;  // nothing written yet
    int shownGear_ = -1;
};

}  // namespace platform
