#pragma once

// The mission level's links to the platform parts it drives: the follow camera, the vehicle
// physics controller and the minimap overlay.

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"
#include "gameplay/m_car_controller.h"
#include "gameplay/slow_mo_camera.h"
#include "platform/camera/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {
class GameObject;
}

namespace game {

using LevelFollowCamera = platform::FollowCamera;
using LevelSlowMoCamera = SlowMoCamera;
using LevelVehicleController = platform::VehicleController;
using CarController = M_CarController;

class LevelLinks {
public:
    static void SetMinimapPlayer(engine::Transform* player);
    static void ResetVehicle(engine::GameObject* vehicle);
    // Gives a vehicle without controls of its own the level's on-screen controls.
    static void ConnectControls(engine::GameObject* vehicle);
    // Points the driving panel's speed and gear read-out at the vehicle.
    static void ConnectSpeedometer(engine::GameObject* vehicle);
    // The running parking level's vehicle; without a parking level, the object tagged as the
    // player.
    static engine::GameObject* ParkingVehicle();
};

}  // namespace game
