#pragma once

#include "core/graphics/animator.h"
#include "core/physics/box_collider.h"
#include "gameplay/environment_load_call_back.h"
#include "gameplay/game_manager.h"
#include "platform/vehicle/move_animation_switch.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"
#include "tests/gameplay/level_test.h"

#include <string>
#include <vector>

namespace game::testing {

// What one test's mission level is made of.
struct LevelSetup {
    int levelTime = 120;
    int levelReward = 120;
    int envNo = 1;
    int passengers = 3;
    float walkSpeed = 4;            // passengers' walking speed, metres per second
    float walkOutDistance = 5;      // from each unloading point to its end point
    std::string objective = "Take the passengers to the farm";
    std::vector<std::string> levelsName = std::vector<std::string>(20, "Farm");
    std::vector<std::string> playersNames = {"Bus"};
    bool layoutHasLevelInfo = true;
};

// A headless "GamePlay" scene with its panels, a layout "Levels/Farm" with passengers, a
// vehicle "Players/Bus" and the environment "offroad1", built the way the game's scenes are.
class MissionLevelTest : public LevelTest {
protected:
    static constexpr Vector3 kStart{0, 0, 0};
    static constexpr Vector3 kBoarding{20, 0, 0};
    static constexpr Vector3 kUnloading{40, 0, 0};

    // A new engine and default setup, for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
        setup = LevelSetup{};
    }

    // Loads "GamePlay" and runs frames until the vehicle stands at the start (or the level gave up).
    void StartLevel();
    GameManager& level() { return *GameManager::instance; }
    engine::Rigidbody* vehicleBody() { return level().vehicleObj->GetComponent<engine::Rigidbody>(); }
    CarController& car() { return *CarController::instance; }
    GameObject* passenger(int k) { return level().levelInfo->animals[static_cast<size_t>(k)].get(); }
    platform::PathFollower* walker(int k) { return passenger(k)->GetComponent<platform::PathFollower>(); }
    // A vehicle reset stands the vehicle back on its wheels, which is how the tests see one.
    void TipOver() { level().vehicleObj->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 80)); }
    bool Upright() { return Vector3::Dot(level().vehicleObj->transform()->up(), Vector3::up()) > 0.999f; }

    LevelSetup setup;
    std::shared_ptr<engine::Material> water = std::make_shared<engine::Material>("water");

private:
    void RegisterLayout();
    void RegisterVehicle();
    void RegisterScenes();
    void BuildGamePlay();
};

}  // namespace game::testing
