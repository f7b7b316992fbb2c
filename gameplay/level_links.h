#pragma once

// Where the mission level meets the platform parts it drives: the follow camera, the
// vehicle physics controller and the minimap overlay.

#include "gameplay/m_car_controller.h"
#include "gameplay/slow_mo_camera.h"
#include "platform/follow_camera.h"
#include "platform/vehicle_controller.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

using LevelFollowCamera = platform::FollowCamera;
using LevelSlowMoCamera = SlowMoCamera;
using LevelVehicleController = platform::VehicleController;
using CarController = M_CarController;

class LevelLinks {
public:
    // Hands the vehicle to the scene's minimap overlay, when it has one.
    static void SetMinimapPlayer(engine::Transform* player);
    static void ResetVehicle(engine::GameObject* vehicle);
    // The parking level's vehicle; until the parking controller exists, the object tagged
    // as the player.
    static engine::GameObject* ParkingVehicle();
};

}  // namespace game
