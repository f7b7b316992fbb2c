/*
 * Builds the parking scene in code and supplies the moves its tests need. StartLevel registers the
 * lot, the vehicle and the scenes, then loads the parking scene, whose recipe calls BuildScene.
 * HitBarrier and DriveIntoFinish move the vehicle and run frames so that contacts are noticed,
 * which means StartLevel has to come first.
 */
#include "tests/gameplay/parking_level.h"

#include "gameplay/m_car_controller.h"

namespace game::testing {

void ParkingLevelTest::StartLevel() {
    RegisterLayout();
    RegisterVehicle();
    RegisterPlainScenes();
    engine().scenes().Register(GameManagerParkingMode::kParkingScene,
                               engine::SceneRecipe{nullptr, [this](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                   BuildScene();
                               }});
    engine::SceneManager::LoadScene(GameManagerParkingMode::kParkingScene);
    Frames(1);
}

void ParkingLevelTest::RegisterLayout() {
    engine::Resources::Register("ParkingLevels/Lot", engine::ObjectTemplate{"Lot", [this](GameObject& root) {
        auto* info = root.AddComponent<LevelInfo>();
        info->levelTime = setup.levelTime;
        info->levelReward = setup.levelReward;
        info->objective = setup.objective;
        info->truckStartPos = Child(root, "start", kStart)->transform();
        info->truckStartPos->SetRotation(engine::Quaternion::Euler(0, kStartYaw, 0));

        GameObject* wall = Child(root, "barrier", kBarrier);
        wall->tag = "Barrier";
        wall->AddComponent<engine::BoxCollider>()->SetSize({8, 2, 1});
        // Made afresh each time the layout is created, so a colour changed in one level does not
        // carry over to the next.
        auto paint = std::make_shared<engine::Material>("Barrier");
        paint->color = kBarrierColour;
        wall->AddComponent<engine::MeshRenderer>()->SetMaterial(paint);

        GameObject* spot = Child(root, "spot", kFinish + Vector3{0, -1, -5});
        Child(*spot, "parked marker", {}, false);
        // Placed at kFinish, the same point to which DriveIntoFinish moves the vehicle.
        GameObject* finish = Child(*spot, "finish", kFinish);
        finish->tag = "Finish_Point";
        auto* volume = finish->AddComponent<engine::BoxCollider>();
        volume->SetSize({4, 2, 2});
        // A trigger reports the overlap without pushing the vehicle out.
        volume->SetIsTrigger(true);
        spot->SetActive(false);
        info->parkingPoint = spot;
    }});
}

void ParkingLevelTest::RegisterVehicle() {
    engine::Resources::Register("Players 2/Bus", engine::ObjectTemplate{"Bus", [](GameObject& root) {
        root.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 6});
        root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        root.AddComponent<LevelVehicleController>();
        root.AddComponent<CarController>();
    }});
}

void ParkingLevelTest::BuildScene() {
    GameObject* root = GameObject::Create("GameManagerParkingMode");
    root->SetActive(false);
    auto* manager = root->AddComponent<GameManagerParkingMode>();
    manager->levelsName = setup.levelsName;
    manager->playersNames = setup.playersNames;
    manager->skyboxDay = std::make_shared<engine::Material>("sky");
    manager->dayLight = GameObject::Create("day light");
    manager->dayLight->SetActive(false);
    BuildPanels(*manager);
    // Comes after BuildPanels because it needs gameplayPanel. The order here is the order in which
    // HeartsShown reports them.
    for (const char* name : {"Heart1", "Heart2", "Heart3"}) manager->hearts.push_back(Child(*manager->gameplayPanel, name));
    manager->levelNo = Label(*manager->gameplayPanel, "level number");
    // Activated last, once the manager has its references.
    root->SetActive(true);
}

void ParkingLevelTest::HitBarrier() {
    const int before = CarController::instance->count;
    // The bus stands sideways, so its south face is at z -1 and the barrier's north face at -9.5.
    // At 12 m/s the gap of 8.5 m takes about 0.7 s, or 43 frames of 1/60 s, well within the limit
    // of 90.
    vehicleBody()->SetVelocity({0, 0, -12});
    for (int frame = 0; frame < 90 && CarController::instance->count == before; ++frame) Frames(1);
    ASSERT_EQ(CarController::instance->count, before + 1);
    // With no gravity or ground to slow it, the bus is stopped explicitly before it is put back.
    vehicleBody()->SetVelocity({});
    level().vehicleObj->transform()->SetPosition(kStart);
    Frames(1);
}

void ParkingLevelTest::DriveIntoFinish() {
    level().vehicleObj->transform()->SetPosition(kFinish);
    Frames(2);
}

std::vector<bool> ParkingLevelTest::HeartsShown() {
    std::vector<bool> shown;
    for (const auto& heart : level().hearts) shown.push_back(heart->activeSelf());
    return shown;
}

}  // namespace game::testing
