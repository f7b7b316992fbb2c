/*
 * Poses the drawn wheels in LateUpdate, asking the VehicleController on the same object for each
 * physics wheel's world pose and turning it into the body's local space.
 */
#include "platform/vehicle/wheel_meshes.h"

#include "core/scene/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform {

void WheelMeshes::LateUpdate() {
    auto* controller = gameObject()->GetComponent<VehicleController>();
    if (!controller) return;
    engine::Transform* body = transform();
    const engine::Quaternion toBody = body->rotation().Inverse();
    while (rest_.size() < wheels.size()) {
        engine::Transform* wheel = wheels[rest_.size()].get();
        // A null entry still takes a slot, so rest_[k] goes on matching wheels[k].
        rest_.push_back(wheel ? wheel->localRotation() : engine::Quaternion::identity());
    }
    for (size_t k = 0; k < wheels.size(); ++k) {
        engine::Transform* wheel = wheels[k].get();
        engine::Vector3 position;
        engine::Quaternion rotation;
        if (!wheel || !controller->GetWheelPose(static_cast<int>(k), position, rotation)) continue;
        // Only the wheels' own children of the vehicle are posed this way.
        if (wheel->parent() != body) continue;
        wheel->SetLocalPosition(toBody * (position - body->position()));
        // Applied right to left: the wheel's rest rotation, then the physics turn in world space,
        // then the step into the body's frame.
        wheel->SetLocalRotation(toBody * rotation * rest_[k]);
    }
}

}  // namespace platform
