#pragma once

#include "content/menu_layers.h"
#include "content/showroom_builder.h"
#include "content/vehicle_template_builder.h"

#include <vector>

namespace game {

class VehicleSelection;

// The garage panel over the showroom, and the not-enough-coins message it shows.
class GarageBuilder {
public:
    static constexpr const char* kNextButton = "GarageNextButton";
    static constexpr const char* kPreviousButton = "GaragePreviousButton";
    static constexpr const char* kBuyButton = "GarageBuyButton";
    static constexpr const char* kSelectButton = "GarageSelectButton";
    static constexpr const char* kBackButton = "GarageBackButton";
    static constexpr const char* kStoreButton = "GarageStoreButton";
    static constexpr const char* kNotEnoughCoinsStoreButton = "NotEnoughCoinsStoreButton";
    static constexpr const char* kNotEnoughCoinsOkButton = "NotEnoughCoinsOkButton";
    static constexpr const char* kConfirmBuyButton = "ConfirmBuyButton";
    static constexpr const char* kCancelBuyButton = "CancelBuyButton";
    static constexpr const char* kVehicleNameLabel = "VehicleName";  // the name of the vehicle shown

    // Prices and stat bars come from the vehicle files, in the showroom's order.
    static VehicleSelection* Build(const MenuLayers& layers, const Showroom& showroom,
                                   const std::vector<VehicleFile>& vehicles);
};

}  // namespace game
