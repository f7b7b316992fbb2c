#pragma once

// The mission level's links to parts that are still being written on other branches: the
// follow camera and its circling camera, the vehicle physics controller, the vehicle's
// contact rules and the minimap overlay.
// Each stand-in below carries only the members the level uses, under the names the real part
// has; when that part lands, its alias points at it and the stand-in goes.

#include "core/behaviour.h"
#include "core/ref.h"
#include "core/transform.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class StandInFollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
};

class StandInSlowMoCamera : public engine::Behaviour {};

// The vehicle physics controller, as far as the level asks it to put the vehicle back on
// its wheels.
class StandInVehicleController : public engine::Behaviour {
public:
    int resets = 0;
    void ResetVehicle() { ++resets; }
};

// The contact rules' state that the passenger stops read and write.
class StandInCarController : public engine::Behaviour {
public:
    static inline engine::Ref<StandInCarController> instance;

    bool isParked = false;
    bool isloading = true;
    engine::Ref<engine::Transform> cageObj;
    std::vector<engine::Ref<engine::Transform>> animalPositions;
    bool isDoorOpen = false;
    bool isDoorClose = false;

    void Awake() override {
        if (!instance) instance = this;
    }
};

using LevelFollowCamera = StandInFollowCamera;
using LevelSlowMoCamera = StandInSlowMoCamera;
using LevelVehicleController = StandInVehicleController;
using CarController = StandInCarController;

class LevelLinks {
public:
    static void SetMinimapPlayer(engine::Transform* player);
    static void ResetVehicle(engine::GameObject* vehicle);
    // The parking level's vehicle; until the parking controller exists, the object tagged
    // as the player.
    static engine::GameObject* ParkingVehicle();
};

}  // namespace game
