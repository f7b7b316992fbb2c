#include "gameplay/level_links.h"

#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "gameplay/game_manager_parking_mode.h"
#include "platform/camera/minimap_overlay.h"
#include "platform/vehicle/speedometer.h"
#include "platform/vehicle/vehicle_controls.h"
#include "progress/static_objects.h"

namespace game {

// The overlay sits on the minimap camera's object, which may still be hidden when the level
// hands it the vehicle.
void LevelLinks::SetMinimapPlayer(engine::Transform* player) {
    if (auto* overlay = engine::FindObjectOfType<platform::MinimapOverlay>(true)) overlay->SetPlayer(player);
}

void LevelLinks::ResetVehicle(engine::GameObject* vehicle) {
    if (auto* controller = vehicle ? vehicle->GetComponent<LevelVehicleController>() : nullptr)
        controller->ResetVehicle();
}

// The controls live on the level's driving panel, which is hidden during the briefing.
void LevelLinks::ConnectControls(engine::GameObject* vehicle) {
    auto* controller = vehicle ? vehicle->GetComponent<LevelVehicleController>() : nullptr;
    if (!controller || controller->controls || vehicle->GetComponent<platform::VehicleControls>()) return;
    controller->controls = engine::FindObjectOfType<platform::VehicleControls>(true);
}

void LevelLinks::ConnectSpeedometer(engine::GameObject* vehicle) {
    auto* meter = engine::FindObjectOfType<platform::Speedometer>(true);
    if (meter && vehicle) meter->vehicle = vehicle->GetComponent<LevelVehicleController>();
}

engine::GameObject* LevelLinks::ParkingVehicle() {
    if (GameManagerParkingMode* level = GameManagerParkingMode::instance.get()) return level->vehicleObj.get();
    // A carrier outside a parking level takes whatever is tagged as the player.
    return engine::GameObject::FindWithTag(StaticObjects::PlayerTag);
}

}  // namespace game
