#include "gameplay/level_links.h"

#include "core/game_object.h"
#include "progress/static_objects.h"

namespace game {

// The minimap overlay has not landed yet; until it does it is handed nothing.
void LevelLinks::SetMinimapPlayer(engine::Transform*) {}

void LevelLinks::ResetVehicle(engine::GameObject* vehicle) {
    if (auto* controller = vehicle ? vehicle->GetComponent<LevelVehicleController>() : nullptr)
        controller->ResetVehicle();
}

}  // namespace game

namespace game {

engine::GameObject* LevelLinks::ParkingVehicle() { return engine::GameObject::FindWithTag(StaticObjects::PlayerTag); }

}  // namespace game
