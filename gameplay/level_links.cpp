#include "gameplay/level_links.h"

#include "core/find_objects.h"
#include "core/game_object.h"
#include "platform/minimap_overlay.h"
#include "progress/static_objects.h"

namespace game {

void LevelLinks::SetMinimapPlayer(engine::Transform* player) {
    if (auto* overlay = engine::FindObjectOfType<platform::MinimapOverlay>()) overlay->SetPlayer(player);
}

void LevelLinks::ResetVehicle(engine::GameObject* vehicle) {
    if (auto* controller = vehicle ? vehicle->GetComponent<LevelVehicleController>() : nullptr)
        controller->ResetVehicle();
}

engine::GameObject* LevelLinks::ParkingVehicle() { return engine::GameObject::FindWithTag(StaticObjects::PlayerTag); }

}  // namespace game
