#pragma once

#include "core/physics/box_collider.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh_renderer.h"
#include "gameplay/game_manager_parking_mode.h"
#include "tests/gameplay/level_test.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// What one test's parking level is made of.
struct ParkingSetup {
    int levelTime = 90;
    int levelReward = 70;
    std::string objective = "Park between the cones";
    std::vector<std::string> levelsName = std::vector<std::string>(60, "Lot");
    std::vector<std::string> playersNames = {"Bus"};
};

// A headless "GamePlayParking_Mode" scene built the way the game's is, with a layout
// "ParkingLevels/Lot" (a barrier south of the start, the spot with its finish volume to the
// north) and a weightless vehicle "Players 2/Bus" with its contact rules, in a Bullet world.
class ParkingLevelTest : public LevelTest {
protected:
    static constexpr Vector3 kStart{0, 0, 0};
    static constexpr float kStartYaw = 90;  // the bus stands across the lot
    static constexpr Vector3 kBarrier{0, 1, -10};
    static constexpr Vector3 kFinish{0, 1, 30};
    static constexpr engine::Color kBarrierColour{0.9f, 0.5f, 0.1f, 1};

    void Fresh() {
        TearDown();
        SetUp();
        setup = ParkingSetup{};
    }

    // Loads the scene and runs a frame, so the vehicle stands at the start.
    void StartLevel();
    GameManagerParkingMode& level() { return *GameManagerParkingMode::instance; }
    engine::Rigidbody* vehicleBody() { return level().vehicleObj->GetComponent<engine::Rigidbody>(); }
    GameObject* barrier() { return engine::GameObject::Find("barrier"); }
    engine::Color BarrierColour() { return barrier()->GetComponent<engine::MeshRenderer>()->material()->color; }
    // Pushes the bus into the barrier until the hit is counted, then stands it back at the start.
    void HitBarrier();
    // Puts the bus inside the finish volume.
    void DriveIntoFinish();
    std::vector<bool> HeartsShown();

    ParkingSetup setup;

private:
    void RegisterLayout();
    void RegisterVehicle();
    void BuildScene();
};

}  // namespace game::testing
