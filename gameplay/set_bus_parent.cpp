/*
 * Hangs the parking vehicle under this object's transform with its controller switched off, and
 * reverses both on release. Each call looks the vehicle up afresh, so nothing is remembered
 * between them.
 */
#include "gameplay/set_bus_parent.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/physics/rigidbody.h"
#include "gameplay/level_links.h"

namespace game {

void SetBUsParent::setParent() {
    engine::GameObject* vehicle = LevelLinks::ParkingVehicle();
    if (!vehicle) return engine::Logger::Warning("Carrier '" + gameObject()->name() + "' has no vehicle to carry");
    vehicle->transform()->SetParent(transform());
    if (auto* controller = vehicle->GetComponent<LevelVehicleController>()) controller->SetEnabled(false);
    // Switching off the controller leaves the body's speed as it was, so that is cleared
    // separately.
    if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3::zero());
}

void SetBUsParent::RemoveParent() {
    engine::GameObject* vehicle = LevelLinks::ParkingVehicle();
    if (!vehicle) return;
    // Leaves the vehicle without a parent, whatever it had before setParent.
    vehicle->transform()->SetParent(nullptr);
    if (auto* controller = vehicle->GetComponent<LevelVehicleController>()) controller->SetEnabled(true);
}

}  // namespace game
