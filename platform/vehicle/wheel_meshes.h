#pragma once

#include "core/scene/behaviour.h"
#include "core/math/quaternion.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

#include <vector>

namespace platform {

class VehicleController;

// Turns and steers the drawn wheels of the vehicle it sits on (next to its
// VehicleController) as the physics wheels do: wheel k of the list follows wheel k of the
// controller. Poses are set relative to the vehicle, so the wheels stay on a body that is
// drawn between physics steps; a wheel's own rotation when first posed (a cylinder laid on
// its side) is kept under the physics wheel's turn.
class WheelMeshes : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> wheels;

    void LateUpdate() override;

private:
    std::vector<engine::Quaternion> rest_;  // each wheel's rotation before it was first posed
};

}  // namespace platform
