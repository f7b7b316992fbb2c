#pragma once

#include "core/scene/behaviour.h"
#include "core/math/color.h"
#include "core/graphics/material.h"

#include <memory>
#include <vector>

namespace platform {

// Lights the brake lamps of the vehicle it sits on (next to its VehicleController) while
// the driver brakes: the lamps' own materials (copies, so other vehicles of the same model
// stay dark) go from their colour to `lit`.
class BrakeLights : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> lamps;
    engine::Color lit{1.0f, 0.15f, 0.1f, 1};

    void LateUpdate() override;
    bool shining() const { return shining_; }

private:
    std::vector<engine::Color> dark_;  // the lamps' colours when first seen
    bool shining_ = false;
};

}  // namespace platform
