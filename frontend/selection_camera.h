#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"
#include "core/math/vector3.h"

namespace game {

class VehicleSelection;

// Glides the garage camera to a fixed offset from the vehicle on show.
class SelectionCamera : public engine::Behaviour {
public:
    engine::Ref<VehicleSelection> characterSelection;
    engine::Vector3 offset;  // camera position relative to the vehicle
    engine::Vector3 Rot;     // camera orientation, Euler angles in radians
    float speed = 5;         // share of the gap closed per second

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> m_Transform;
};

}  // namespace game
