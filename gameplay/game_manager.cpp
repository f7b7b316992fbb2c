// Creation of the level, the frame, the buttons that pause, leave and reset, and the shared helpers.
#include "gameplay/game_manager.h"

#include "core/engine.h"
#include "core/input.h"
#include "core/logger.h"
#include "core/player_prefs.h"
#include "core/render_settings.h"
#include "core/resources.h"
#include "core/rigidbody.h"
#include "core/scene_manager.h"
#include "core/screen.h"
#include "core/time.h"
#include "gameplay/level_guidance.h"
#include "progress/data_container.h"

#include <cstdio>
#include <random>

namespace game {

using engine::PlayerPrefs;
using engine::Time;

namespace {

// Rain falls in two levels out of five.
bool RollRain() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 4)(generator) < 2;
}

// Length in bytes of the UTF-8 character starting with `lead`.
size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void GameManager::Awake() {
    RegisterInvokable("LaunchProjectile", &GameManager::LaunchProjectile);
    RegisterInvokable("LevelCutSceneOff", &GameManager::LevelCutSceneOff);

    SetShown(navMeshPathDraw, false);
    SetShown(minimapcam, false);
    if (SoundManager::instance) SoundManager::instance->SetMusicFx(kMusicVolume);
    SetShown(doorButton, false);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The engine's physics already hands out one reused collision report per contact, so
    // there is no switch to turn on here.
    instance = this;
    MissionEvents::instance = this;
    Time::SetTimeScale(1);
    engine::RenderSettings::SetSkybox(skyboxDay);
    SetShown(rainObj, RollRain());

    currentLevel = PlayerPrefs::GetInt("CurrentLevel", 0);
    currentVehicle = PlayerPrefs::GetInt("CurrentVehicle", 0);
    currentMode = PlayerPrefs::GetInt("Mode", 0);
    startCoins = CoinBalance();
    // Counted from here until the vehicle is placed, so a level left while loading adds
    // only its own time.
    startTime = static_cast<int>(Time::time());

    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsName.size()))
        return AbandonLevel("level number " + std::to_string(currentLevel) + " has no layout (the level list has " +
                            std::to_string(levelsName.size()) + " entries)");
    const std::string layoutPath = kLevelsPath + levelsName[static_cast<size_t>(currentLevel)];
    auto layoutTemplate = engine::Resources::Load(layoutPath);
    if (!layoutTemplate) return AbandonLevel("layout template '" + layoutPath + "' is not among the resources");
    engine::GameObject* layout = engine::Instantiate(*layoutTemplate);
    if (!layout) return AbandonLevel("layout template '" + layoutPath + "' could not be built");
    levelInfo = layout->GetComponent<LevelInfo>();
    if (!levelInfo) {
        engine::Object::Destroy(layout);
        return AbandonLevel("layout template '" + layoutPath + "' has no LevelInfo on its root");
    }
    navarget = levelInfo->pickUpPoint ? levelInfo->pickUpPoint->transform() : nullptr;
    layout->SetActive(true);

    const std::string environment = kEnvironmentPrefix + std::to_string(levelInfo->EnvNo);
    if (!engine::Engine::Current().scenes().IsRegistered(environment))
        return AbandonLevel("environment scene '" + environment + "' of layout '" + layoutPath + "' does not exist");
    if (!AssetLoader) return AbandonLevel("the scene has no loader for environment '" + environment + "'");
    AssetLoader->sceneName_s = environment;
    AssetLoader->gameObject()->SetActive(true);
    AssetLoader->LoadScene(environment, engine::LoadSceneMode::Additive);

    SetShown(gameplayPanel, false);
    SetShown(objectivePanel, true);
    writeTextCoroutine = StartCoroutine(WriteTextCoroutine(levelInfo->objective));
}

void GameManager::LoadEnv() {
    if (!isEnvLoaded || !levelInfo) return;
    if (vehicleObj) return;  // a second environment signal changes nothing
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(playersNames.size()))
        return AbandonLevel("vehicle number " + std::to_string(currentVehicle) + " has no template (the vehicle list has " +
                            std::to_string(playersNames.size()) + " entries)");
    const std::string vehiclePath = kPlayersPath + playersNames[static_cast<size_t>(currentVehicle)];
    auto vehicleTemplate = engine::Resources::Load(vehiclePath);
    if (!vehicleTemplate) return AbandonLevel("vehicle template '" + vehiclePath + "' is not among the resources");
    if (!levelInfo->truckStartPos) return AbandonLevel("layout '" + levelInfo->gameObject()->name() + "' has no truckStartPos");
    engine::GameObject* vehicle = engine::Instantiate(*vehicleTemplate, levelInfo->truckStartPos->position(),
                                                      levelInfo->truckStartPos->rotation());
    if (!vehicle) return AbandonLevel("vehicle template '" + vehiclePath + "' could not be built");
    carController = vehicle->GetComponentInChildren<CarController>(true);
    if (!carController) {
        engine::Object::Destroy(vehicle);
        return AbandonLevel("vehicle template '" + vehiclePath + "' has no contact rules");
    }
    vehicleObj = vehicle;
    LevelLinks::ConnectControls(vehicle);

    if (followCamera) followCamera->target = vehicle->transform();
    SetLabel(coinsTextGameplay, std::to_string(CoinBalance()));
    timeLeft = levelInfo->levelTime;
    timerCoroutine = StartCoroutine(TimerCoroutine());
    startTime = static_cast<int>(Time::time());
    if (parkingFillBar) parkingFillBar->SetFillAmount(0);
    SendGameAnalyticsEvent(Start);
}

void GameManager::StartGame() {
    if (!vehicleObj) {
        // The vehicle comes with the environment; until then there is nothing to drive.
        engine::Logger::Info("Start pressed before the vehicle was placed; ignored");
        return;
    }
    isPassengerLoading = true;
    SetShown(objectivePanel, false);
    SetShown(gameplayPanel, true);
    if (writeTextCoroutine) StopCoroutine(writeTextCoroutine);
    // The guidance line and the minimap take the vehicle and target when first shown.
    LevelGuidance::vehicleObj = vehicleObj;
    LevelGuidance::navarget = navarget;
    SetShown(navMeshPathDraw, true);
    SetShown(minimapcam, true);
    LevelLinks::SetMinimapPlayer(vehicleObj->transform());
    SetShown(levelInfo->pickUpPoint, true);
    SetShown(levelInfo->starttoPick, true);
    SetShown(levelInfo->picktodrop, false);
    PlaySound(&SoundManager::journeystart);
}

engine::Routine GameManager::TimerCoroutine() {
    co_await engine::NextFrame{};
    ShowTime();
    co_await engine::Seconds(1);
    while (timeLeft > 0) {
        ShowTime();
        co_await engine::Seconds(1);
        --timeLeft;
    }
    if (!isGameOver) MissionFail(kTimeUp);
}

std::string GameManager::FormatTime(int seconds) {
    char seconds2[8];
    std::snprintf(seconds2, sizeof seconds2, "%02d", seconds % 60);
    return std::to_string(seconds / 60) + " : " + seconds2;
}

void GameManager::ShowTime() { SetLabel(timerText, FormatTime(timeLeft)); }

engine::Routine GameManager::WriteTextCoroutine(std::string str) {
    SetLabel(writeText, "");
    co_await engine::Seconds(0.5f);
    for (size_t at = 0; at < str.size();) {
        const size_t length = std::min(CharacterLength(static_cast<unsigned char>(str[at])), str.size() - at);
        if (writeText) writeText->text += str.substr(at, length);
        at += length;
        for (int frame = 0; frame < kFramesPerTypedCharacter; ++frame) co_await engine::NextFrame{};
    }
}

void GameManager::Update() {
    // Fast-forward for testing levels; it leaves a paused game paused.
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab) && Time::timeScale() != 0)
        Time::SetTimeScale(5 - Time::timeScale());
    const float drift = kWaterDriftPerSecond * Time::deltaTime();
    waterOffset = {waterOffset.x + drift, waterOffset.y + drift};
    for (const auto& material : waterMat)
        if (material) material->SetTextureOffset(engine::Material::kMainTexture, waterOffset);
}

void GameManager::OnDestroy() {
    CalculateGameTime();
    if (instance.get() == this) instance.reset();
    if (MissionEvents::instance.get() == this) MissionEvents::instance.reset();
}

void GameManager::Pause() {
    Time::SetTimeScale(0);
    SetShown(pausePanel, true);
    SetShown(gameplayPanel, false);
    if (engine::Rigidbody* body = VehicleBody()) velocity = body->velocity();
    SetShown(vehicleObj, false);
    PlaySound(&SoundManager::buttonClickClip);
}

void GameManager::Resume() {
    Time::SetTimeScale(1);
    SetShown(pausePanel, false);
    SetShown(gameplayPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
    SetShown(vehicleObj, true);
    if (engine::Rigidbody* body = VehicleBody()) body->SetVelocity(velocity);
}

void GameManager::Home() {
    PlaySound(&SoundManager::buttonClickClip);
    LeaveLevel(kMenuScene);
}

void GameManager::Restart() {
    PlaySound(&SoundManager::buttonClickClip);
    LeaveLevel(kGamePlayScene);
}

void GameManager::Next() {
    PlaySound(&SoundManager::buttonClickClip);
    LeaveLevel(AdvanceLevel() ? kGamePlayScene : kMenuScene);
}

bool GameManager::AdvanceLevel() {
    if (currentLevel >= static_cast<int>(levelsName.size()) - 1) return false;
    ++currentLevel;
    PlayerPrefs::SetInt("CurrentLevel", currentLevel);
    return true;
}

void GameManager::ResetCar() { TryResetVehicle(); }

void GameManager::BusRestPos() {
    if (!TryResetVehicle()) return;
    if (engine::Rigidbody* body = VehicleBody()) body->SetVelocity(engine::Vector3::zero());
}

bool GameManager::TryResetVehicle() {
    if (Time::time() < resetTime || !vehicleObj) return false;
    resetTime = Time::time() + kResetCooldown;
    LevelLinks::ResetVehicle(vehicleObj);
    return true;
}

void GameManager::DoorController() {
    if (CarController* car = CarController::instance.get()) car->isDoorOpen = !car->isDoorOpen;
    SetShown(doorButton, false);
    CutScene();
}

void GameManager::SendGameAnalyticsEvent(int) {
    // Progression events go to the analytics controller when the scene has one; this game
    // has none yet, and without one nothing is sent.
}

void GameManager::LeaveLevel(const std::string& sceneName) {
    Time::SetTimeScale(1);
    LoadThroughLoadingScreen(sceneName);
}

void GameManager::LoadThroughLoadingScreen(const std::string& sceneName) {
    SceneLoader* loader = loadingPanel ? loadingPanel->GetComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine::Logger::Error("The level has no loading screen; loading '" + sceneName + "' directly");
        engine::SceneManager::LoadSceneAsync(sceneName);
        return;
    }
    loader->sceneName_s = sceneName;
    loadingPanel->SetActive(true);
}

void GameManager::AbandonLevel(const std::string& why) {
    engine::Logger::Error("Mission level cannot be played: " + why + "; back to '" + kMenuScene + "'");
    isGameOver = true;
    LeaveLevel(kMenuScene);
}

int GameManager::CoinBalance() const {
    Data_Container* data = Data_Container::Instance();
    return data ? data->Coins() : PlayerPrefs::GetInt("Coins", 0);
}

void GameManager::AddCoins(int amount) {
    Data_Container* data = Data_Container::Instance();
    if (!data) {
        engine::Logger::Error("No coin hub in the running game; " + std::to_string(amount) + " coins not paid");
        return;
    }
    data->SetCoins(data->Coins() + amount);
}

engine::Rigidbody* GameManager::VehicleBody() const {
    return vehicleObj ? vehicleObj->GetComponent<engine::Rigidbody>() : nullptr;
}

engine::GameObject* GameManager::FollowCameraObject() const {
    return followCamera ? followCamera->gameObject() : nullptr;
}

void GameManager::PlaySound(std::shared_ptr<engine::AudioClip> SoundManager::*clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayOneShotClip(sounds->*clip);
}

void GameManager::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void GameManager::SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void GameManager::Place(engine::GameObject* object, const engine::Ref<engine::Transform>& where) {
    if (object && where) object->transform()->SetPositionAndRotation(where->position(), where->rotation());
}

}  // namespace game
