#pragma once

// The mission level's links to parts that are still being written on other branches: the
// follow camera, the vehicle physics controller and the minimap overlay.
// Each stand-in below carries only the members the level uses, under the names the real part
// has; when that part lands, its alias points at it and the stand-in goes.

#include "core/behaviour.h"
#include "core/ref.h"
#include "core/transform.h"
#include "gameplay/m_car_controller.h"
#include "gameplay/slow_mo_camera.h"


namespace engine {
class GameObject;
}

namespace game {

class StandInFollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
};

// The vehicle physics controller, as far as the level asks it to put the vehicle back on
// its wheels.
class StandInVehicleController : public engine::Behaviour {
public:
    int resets = 0;
    void ResetVehicle() { ++resets; }
};

using LevelFollowCamera = StandInFollowCamera;
using LevelSlowMoCamera = SlowMoCamera;
using LevelVehicleController = StandInVehicleController;
using CarController = M_CarController;

class LevelLinks {
public:
    static void SetMinimapPlayer(engine::Transform* player);
    static void ResetVehicle(engine::GameObject* vehicle);
    // The parking level's vehicle; until the parking controller exists, the object tagged
    // as the player.
    static engine::GameObject* ParkingVehicle();
};

}  // namespace game
