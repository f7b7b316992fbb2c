// Creation of the mission level, the frame, and what only mission levels start with.
#include "gameplay/game_manager.h"

#include "core/scene/engine.h"
#include "core/input/action_input.h"
#include "core/input/input.h"
#include "core/system/logger.h"
#include "core/physics/rigidbody.h"
#include "core/flow/time.h"
#include "gameplay/dusk_lighting.h"
#include "gameplay/level_guidance.h"
#include "progress/preference_keys.h"

namespace game {

using engine::Time;

namespace {

// Rain falls in two levels out of five.
bool RollRain() { return engine::Engine::Current().random().Range(0, 5) < 2; }

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const LevelMode& GameManager::Mode() const {
    static const LevelMode mode{"Mission", kGamePlayScene, kLevelsPath, kPlayersPath,
                                PreferenceKeys::kCurrentLevel, PreferenceKeys::kLevelsUnlocked,
                                kHighestUnlockableLevel};
    return mode;
}

// Creation ends with the environment requested and the briefing up: the environment's
// EnvironmentLoadCallBack then sets isEnvLoaded and calls LoadEnv, which places the vehicle and
// starts the countdown.
void GameManager::Awake() {
    // Invoke and CancelInvoke name these methods by string, so the spelling must match at the
    // calls.
    RegisterInvokable("LaunchProjectile", &GameManager::LaunchProjectile);
    RegisterInvokable("LevelCutSceneOff", &GameManager::LevelCutSceneOff);

    SetShown(navMeshPathDraw, false);
    SetShown(minimapcam, false);
    SetShown(doorButton, false);
    ClaimInstance();
    SetCurrent(this);
    PrepareScene();
    SetShown(rainObj, RollRain());
    ReadStoredLevel();
    if (!CreateLayout()) return;
    navarget = levelInfo->pickUpPoint ? levelInfo->pickUpPoint->transform() : nullptr;

    const std::string environment = kEnvironmentPrefix + std::to_string(levelInfo->EnvNo);
    // The vehicle waits for the environment's signal, so a scene that cannot load must end the
    // level here. EnvNo 3, for instance, asks for "offroad3".
    if (!engine::Engine::Current().scenes().IsRegistered(environment))
        return AbandonLevel("environment scene '" + environment + "' of layout '" + levelInfo->gameObject()->name() +
                            "' does not exist");
    if (!AssetLoader) return AbandonLevel("the scene has no loader for environment '" + environment + "'");
    WatchLoads(*AssetLoader);
    AssetLoader->sceneName_s = environment;
    AssetLoader->gameObject()->SetActive(true);
    AssetLoader->LoadScene(environment, engine::LoadSceneMode::Additive);

    ShowBriefing();
}

void GameManager::LoadEnv() {
    if (!isEnvLoaded || !levelInfo) return;
    if (vehicleObj) return;  // a second environment signal changes nothing
    // Dusk multiplies the sun's intensity by 0.6, and a second pass would leave 0.36; once a
    // vehicle stands, the check above prevents that.
    if (levelInfo->dusk) DuskLighting::Apply(skyboxDay);
    if (!PlaceVehicle()) return;
    StartCountdown();
    if (parkingFillBar) parkingFillBar->SetFillAmount(0);
    SendGameAnalyticsEvent(Start);
}

// Needs the vehicle LoadEnv placed. The picktodrop markers stay hidden until TruckParked swaps
// them in at the pick-up.
void GameManager::ShowDestination() {
    // The guidance line and the minimap take the vehicle and target when first shown.
    LevelGuidance::vehicleObj = vehicleObj;
    LevelGuidance::navarget = navarget;
    if (followCamera) followCamera->goal = navarget;  // the high view takes it in
    SetShown(navMeshPathDraw, true);
    SetShown(minimapcam, true);
    LevelLinks::SetMinimapPlayer(vehicleObj->transform());
    SetShown(levelInfo->pickUpPoint, true);
    SetShown(levelInfo->starttoPick, true);
    SetShown(levelInfo->picktodrop, false);
}

// Skipping the walk-out only sets a flag that UnloadingCutScene reads at its next step, while
// boarding and the cutscene are ended on the spot. The game speed key flips between 1 and 4, since
// 5 - 1 = 4 and 5 - 4 = 1.
void GameManager::Update() {
    const engine::ActionInput& actions = engine::ActionInput::Current();
    if (cutSceneShowing_ && (actions.Down(engine::InputAction::Pause) || engine::Input::GetMouseButtonDown(0)))
        LevelCutSceneOff();  // skipped
    const bool skip = engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetMouseButtonDown(0);
    if (walkingOut_ && skip) skipWalkOut_ = true;
    if (boarding_ && skip) SkipBoarding();
    // Fast-forward for testing levels; it leaves a paused game paused.
    if (actions.Down(engine::InputAction::GameSpeed) && Time::timeScale() != 0)
        Time::SetTimeScale(5 - Time::timeScale());
    // Scaled by frame time to drift evenly at any frame rate: a 0.02 s frame adds 0.0006 to both
    // axes.
    const float drift = kWaterDriftPerSecond * Time::deltaTime();
    waterOffset = {waterOffset.x + drift, waterOffset.y + drift};
    for (const auto& material : waterMat)
        if (material) material->SetTextureOffset(engine::Material::kMainTexture, waterOffset);
}

void GameManager::OnDestroy() { CalculateGameTime(); }

// The bus loses its speed only when the reset went through; otherwise it drives on untouched.
void GameManager::BusRestPos() {
    if (!TryResetVehicle()) return;
    if (engine::Rigidbody* body = VehicleBody()) body->SetVelocity(engine::Vector3::zero());
}

void GameManager::DoorController() {
    if (CarController* car = CarController::instance.get()) car->isDoorOpen = !car->isDoorOpen;
    SetShown(doorButton, false);
    CutScene();
}

}  // namespace game
