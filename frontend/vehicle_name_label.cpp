/*
 * Copies the name at the garage's current index to the label each frame, writing only when the
 * text differs and using an empty text where no name exists.
 */
#include "frontend/vehicle_name_label.h"

#include "frontend/vehicle_selection.h"

namespace game {

void VehicleNameLabel::Update() {
    if (!garage || !label) return;
    const int shown = garage->currentVehicle;
    const std::string& name = shown >= 0 && static_cast<size_t>(shown) < names.size() ? names[static_cast<size_t>(shown)] : "";
    if (label->text != name) label->text = name;
}

}  // namespace game
