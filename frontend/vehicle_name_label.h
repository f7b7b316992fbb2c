#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <string>
#include <vector>

namespace game {

class VehicleSelection;

// Shows the name of the vehicle the garage is showing.
class VehicleNameLabel : public engine::Behaviour {
public:
    engine::Ref<VehicleSelection> garage;
    engine::Ref<engine::Text> label;
    std::vector<std::string> names;  // by vehicle number

    void Update() override;
};

}  // namespace game
