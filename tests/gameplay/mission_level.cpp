/*
 * Builds a whole mission level in code: it registers a layout, a vehicle and scenes, then loads
 * the gameplay scene and runs frames until the manager has its vehicle. The layout and gameplay
 * callbacks read the fixture's setup when they run, so a test must change setup before calling
 * StartLevel. Layout and vehicle are placed from the same three stops, which lie 20 units apart
 * along x.
 */
#include "tests/gameplay/mission_level.h"

#include "core/ui/image.h"

namespace game::testing {

// Everything is registered before the load, because the scene and its resources are found by name.
// The wait ends on the first frame with a vehicle. After 60 frames it returns without failing, so
// a test can also examine a level that gave up; others must not use vehicleObj before knowing it
// is set.
void MissionLevelTest::StartLevel() {
    RegisterLayout();
    RegisterVehicle();
    RegisterScenes();
    engine::SceneManager::LoadScene(GameManager::kGamePlayScene);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        if (GameManager::instance && GameManager::instance->vehicleObj) return;
    }
}

// Passenger k waits 4 + 2k metres south of the boarding spot; the boarding path leads north
// to the door and on into the bus. Each one leaves the bus westwards towards its end point.
void MissionLevelTest::RegisterLayout() {
    engine::Resources::Register("Levels/Farm", engine::ObjectTemplate{"Farm", [this](GameObject& root) {
        // Leaves a bare root, for tests of a layout that lacks its LevelInfo.
        if (!setup.layoutHasLevelInfo) return;
        auto* info = root.AddComponent<LevelInfo>();
        info->levelTime = setup.levelTime;
        info->levelReward = setup.levelReward;
        info->EnvNo = setup.envNo;
        info->objective = setup.objective;
        info->truckStartPos = Child(root, "start", kStart)->transform();
        info->truckCutsecenePos = Child(root, "boarding", kBoarding)->transform();
        info->truckEndPos = Child(root, "unloading", kUnloading)->transform();
        info->camStartPos = Child(root, "boarding camera", {}, false);
        info->camEndPos = Child(root, "unloading camera", {}, false);
        info->cutScene = Child(root, "cutscene rig", {}, false);
        info->pickUpPoint = Child(root, "pick-up", kBoarding, false);
        info->parkingPoint = Child(root, "drop-off", kUnloading, false);
        info->starttoPick = Child(root, "start to pick-up", {}, false);
        info->picktodrop = Child(root, "pick-up to drop-off", {}, false);
        for (int k = 0; k < setup.passengers; ++k) {
            GameObject* figure = Child(root, "passenger", kBoarding + Vector3{0, 0, -4.0f - 2.0f * k});
            // The follower sits on the figure itself and not on its model, because walker(k) looks
            // for it on the object stored in animals.
            figure->AddComponent<platform::PathFollower>()->speed = setup.walkSpeed;
            figure->AddComponent<engine::Animator>();
            Child(*figure, "model")->AddComponent<platform::MoveAnimationSwitch>();
            info->animals.push_back(figure);
            // For k = 0, 1, 2 the unloading points are at x 38 and z 0, 2, 4. With the default
            // walkOutDistance of 5 the end points are at x 33. Each pass adds one entry to all
            // three lists, so index k means the same passenger in each.
            const Vector3 door = kUnloading + Vector3{-2, 0, 2.0f * k};
            info->animalUnloadingPos.push_back(Child(root, "out", door)->transform());
            info->animalEndPos.push_back(Child(root, "end", door + Vector3{-setup.walkOutDistance, 0, 0})->transform());
        }
    }});
}

// A bus without gravity (there is no ground), with its boarding path and three seats.
void MissionLevelTest::RegisterVehicle() {
    engine::Resources::Register("Players/Bus", engine::ObjectTemplate{"Bus", [](GameObject& root) {
        root.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 6});
        root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        root.AddComponent<LevelVehicleController>();
        auto* car = root.AddComponent<CarController>();
        car->cageObj = Child(root, "cage")->transform();
        // The seats are at z -1, 0 and 1, one unit above the start. Their number is fixed: raising
        // setup.passengers adds no seats.
        for (int k = 0; k < 3; ++k)
            car->animalPositions.push_back(Child(root, "seat", kStart + Vector3{0, 1, -1.0f + k})->transform());
        // The path runs from z -2 to z -1 at x 20, in line with the waiting passengers, the first
        // of whom stands at z -4.
        Child(root, "boarding path")->AddComponent<platform::WaypointPath>()->SetPoints(
            {kBoarding + Vector3{0, 0, -2}, kBoarding + Vector3{0, 0, -1}});
    }});
}

void MissionLevelTest::RegisterScenes() {
    auto& scenes = engine().scenes();
    scenes.Register("offroad1", engine::SceneRecipe{nullptr, [](engine::Scene&, const engine::SceneRecipe::Prepared&) {
        GameObject::Create("environment")->AddComponent<EnvironmentLoadCallBack>();
    }});
    RegisterPlainScenes();
    scenes.Register(GameManager::kGamePlayScene, engine::SceneRecipe{nullptr, [this](engine::Scene&, const engine::SceneRecipe::Prepared&) {
        BuildGamePlay();
    }});
}

void MissionLevelTest::BuildGamePlay() {
    GameObject* root = GameObject::Create("GameManager");
    // The root stays inactive while the manager is filled in, so that its start-up sees complete
    // fields. New assignments belong above the final SetActive(true).
    root->SetActive(false);
    auto* manager = root->AddComponent<GameManager>();
    manager->levelsName = setup.levelsName;
    manager->playersNames = setup.playersNames;

    // This has to come first: the code below hangs objects on the returned canvas and uses
    // gameplayPanel and followCamera, which this method does not set itself.
    GameObject* canvas = BuildPanels(*manager);
    manager->doorButton = Child(*canvas, "door button");
    manager->blackScreen = Child(*canvas, "black", {}, false);
    manager->confettiObj = Child(*canvas, "confetti", {}, false);
    manager->waterSplash = Child(*canvas, "splash", {}, false);
    manager->rainObj = Child(*canvas, "rain");
    manager->navMeshPathDraw = Child(*canvas, "guidance");
    manager->minimapcam = Child(*canvas, "minimap");
    manager->parkingFillBar = Child(*manager->gameplayPanel, "fill bar")->AddComponent<engine::Image>();
    // The material belongs to the fixture, so a test can look at the one the manager works with.
    manager->waterMat = {water};
    GameObject* assets = Child(*canvas, "asset loading", {}, false);
    manager->AssetLoader = assets->AddComponent<SceneLoader>();
    manager->AssetLoader->waitTimeToLoad = kLoadingSeconds;
    manager->followCamera->gameObject()->AddComponent<LevelSlowMoCamera>()->SetEnabled(false);

    root->SetActive(true);
}

}  // namespace game::testing
