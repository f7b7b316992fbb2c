// Creation of a level, the countdown and typewriter, the buttons that start, pause, leave and
// reset, and the helpers both controllers use.
#include "gameplay/level_controller.h"

#include "analytics/game_analytics_controller.h"
#include "core/system/debug_extensions.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/graphics/render_settings.h"
#include "core/scene/resources.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene_manager.h"
#include "core/system/screen.h"
#include "core/flow/time.h"
#include "core/system/toast_bridge.h"
#include "frontend/scene_loader.h"
#include "gameplay/replay_recorder.h"
#include "platform/device/program_run.h"
#include "progress/data_container.h"
#include "progress/preference_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace game {

using engine::PlayerPrefs;
using engine::Time;

namespace {

// Length in bytes of the UTF-8 character starting with `lead`.
size_t CharacterLength(unsigned char lead) {
    // Tested from the highest range down, so each test needs only a lower bound: 0xC3 gives 2 and
    // 0xE2 gives 3. A stray continuation byte gives 1, so the caller still moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Empty for the game's own levels and for a number past the list; a name without the prefix comes
// back whole.
std::string LevelController::OwnLevelName() const {
    if (!PlayingOwnLevel() || currentLevel >= static_cast<int>(levelsName.size())) return "";
    const std::string& layout = levelsName[static_cast<size_t>(currentLevel)];
    const std::string_view prefix = kOwnLevelPrefix;
    return layout.compare(0, prefix.size(), prefix) == 0 ? layout.substr(prefix.size()) : layout;
}

void LevelController::PrepareScene() {
    if (SoundManager::instance) SoundManager::instance->SetMusicFx(kMusicVolume);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    Time::SetTimeScale(1);
    engine::RenderSettings::SetSkybox(skyboxDay);
}

// CreateLayout and PlaceVehicle check the numbers read here against their lists, so a stored value
// that no longer fits ends in AbandonLevel rather than a bad index.
void LevelController::ReadStoredLevel() {
    currentLevel = PlayerPrefs::GetInt(Mode().currentLevelKey, 0);
    currentVehicle = PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle, 0);
    currentMode = PlayerPrefs::GetInt(PreferenceKeys::kMode, 0);
    startCoins = CoinBalance();
    // Counted from here until the vehicle is placed, so a level left while loading adds
    // only its own time.
    startTime = static_cast<int>(Time::time());
}

// Sets levelInfo, which PlaceVehicle, StartCountdown and ShowBriefing use without a check, so it
// has to succeed before them. On false the way back to the menu has already been started by
// AbandonLevel, and the caller only has to stop.
bool LevelController::CreateLayout() {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsName.size())) {
        AbandonLevel("level number " + std::to_string(currentLevel) + " has no layout (the level list has " +
                     std::to_string(levelsName.size()) + " entries)");
        return false;
    }
    const std::string layoutPath = Mode().layoutsPath + levelsName[static_cast<size_t>(currentLevel)];
    auto layoutTemplate = engine::Resources::Load(layoutPath);
    if (!layoutTemplate) {
        AbandonLevel("layout template '" + layoutPath + "' is not among the resources");
        return false;
    }
    engine::GameObject* layout = engine::Instantiate(*layoutTemplate);
    if (!layout) {
        AbandonLevel("layout template '" + layoutPath + "' could not be built");
        return false;
    }
    levelInfo = layout->GetComponent<LevelInfo>();
    if (!levelInfo) {
        // The layout is already built at this point, so it is removed before giving up.
        engine::Object::Destroy(layout);
        AbandonLevel("layout template '" + layoutPath + "' has no LevelInfo on its root");
        return false;
    }
    // A level of one's own pays nothing, whatever its file says: coins come from the game's levels.
    if (PlayingOwnLevel()) levelInfo->levelReward = 0;
    layout->SetActive(true);
    return true;
}

// Needs the levelInfo of a successful CreateLayout. As there, false means that the level has
// already been abandoned.
bool LevelController::PlaceVehicle() {
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(playersNames.size())) {
        AbandonLevel("vehicle number " + std::to_string(currentVehicle) + " has no template (the vehicle list has " +
                     std::to_string(playersNames.size()) + " entries)");
        return false;
    }
    const std::string vehiclePath = Mode().vehiclesPath + playersNames[static_cast<size_t>(currentVehicle)];
    auto vehicleTemplate = engine::Resources::Load(vehiclePath);
    if (!vehicleTemplate) {
        AbandonLevel("vehicle template '" + vehiclePath + "' is not among the resources");
        return false;
    }
    if (!levelInfo->truckStartPos) {
        AbandonLevel("layout '" + levelInfo->gameObject()->name() + "' has no truckStartPos");
        return false;
    }
    engine::GameObject* vehicle = engine::Instantiate(*vehicleTemplate, levelInfo->truckStartPos->position(),
                                                      levelInfo->truckStartPos->rotation());
    if (!vehicle) {
        AbandonLevel("vehicle template '" + vehiclePath + "' could not be built");
        return false;
    }
    carController = vehicle->GetComponentInChildren<CarController>(true);
    if (!carController) {
        engine::Object::Destroy(vehicle);
        AbandonLevel("vehicle template '" + vehiclePath + "' has no contact rules");
        return false;
    }
    // Set only after the checks above, so for StartGame and TakeResetTurn a non-null vehicleObj
    // means a vehicle with its contact rules.
    vehicleObj = vehicle;
    LevelLinks::ConnectControls(vehicle);
    LevelLinks::ConnectSpeedometer(vehicle);
    if (followCamera) followCamera->target = vehicle->transform();
    return true;
}

// timeLeft is filled before the coroutine that counts it down is started. startTime is taken
// afresh here, replacing the value from ReadStoredLevel, so loading is not counted as playing.
void LevelController::StartCountdown() {
    SetLabel(coinsTextGameplay, std::to_string(CoinBalance()));
    timeLeft = levelInfo->levelTime;
    timerCoroutine = StartCoroutine(TimerCoroutine());
    startTime = static_cast<int>(Time::time());
}

// StartGame is the counterpart: it swaps the two panels back and stops the typing.
void LevelController::ShowBriefing() {
    SetShown(gameplayPanel, false);
    SetShown(objectivePanel, true);
    writeTextCoroutine = StartCoroutine(WriteTextCoroutine(levelInfo->objective));
}

// The common end for a level that cannot be set up: the full reason goes to the log and, through
// ReturnToMenuSaying, to the player.
void LevelController::AbandonLevel(const std::string& why) {
    engine::Logger::Error(Mode().name + " level cannot be played: " + why + "; back to '" + kMenuScene + "'");
    ReturnToMenuSaying(why);
}

void LevelController::WatchLoads(SceneLoader& loader) {
    // Removing first makes repeated calls harmless: without it a second call for the same loader
    // would have LoadFailed run twice for one failure.
    loader.loadFailed.RemoveListener<LevelController>(this, &LevelController::LoadFailed);  // once per loader
    loader.loadFailed.AddListener<LevelController>(this, &LevelController::LoadFailed);
}

void LevelController::LoadFailed(const std::string& sceneName, const std::string& error) {
    // Going on would ask for the menu again after the menu itself failed, and could repeat without
    // end.
    if (sceneName == kMenuScene) return;  // nowhere further back; the loading screen says why
    engine::Logger::Warning(Mode().name + " level: scene '" + sceneName + "' did not load; back to '" + kMenuScene +
                            "'");
    ReturnToMenuSaying(error);
}

void LevelController::ReturnToMenuSaying(const std::string& reason) {
    // Set before leaving, since TimerCoroutine reads it: a countdown that runs out while the menu
    // loads then no longer fails the level.
    isGameOver = true;
    const std::string notice = kCannotPlayText + reason;
    // The toast outlasts the switch to the menu; the loading screen shows it until then.
    engine::DebugExtensions::ShowAndroidToastMessage(notice);
    LeaveLevel(kMenuScene, notice);
}

void LevelController::StartGame() {
    if (!vehicleObj) {
        engine::Logger::Info("Start pressed before the vehicle was placed; ignored");
        return;
    }
    isPassengerLoading = true;
    SetShown(objectivePanel, false);
    SetShown(gameplayPanel, true);
    // The player may press start while the objective is still being typed.
    if (writeTextCoroutine) StopCoroutine(writeTextCoroutine);
    ShowDestination();
    PlaySound(&SoundManager::journeystart);
}

// Shows the starting figure for one extra second before counting. From 3 the label then goes 3, 2,
// 1, and the failure follows a second after the 1.
engine::Routine LevelController::TimerCoroutine() {
    co_await engine::NextFrame{};
    ShowTime();
    co_await engine::Seconds(1);
    while (timeLeft > 0) {
        ShowTime();
        co_await engine::Seconds(1);
        --timeLeft;
    }
    // The level may have ended during the last wait, and a finished level must not fail as well.
    if (!isGameOver) MissionFail(kTimeUp);
}

// Expects seconds of zero or more; only the second part is padded, so 125 gives "2 : 05".
std::string LevelController::FormatTime(int seconds) {
    char seconds2[8];
    std::snprintf(seconds2, sizeof seconds2, "%02d", seconds % 60);
    return std::to_string(seconds / 60) + " : " + seconds2;
}

void LevelController::ShowTime() { SetLabel(timerText, FormatTime(timeLeft)); }

// Takes the text by value because the coroutine runs on after the call that started it; a
// reference could outlive its string. Whole UTF-8 characters are added, so the label never holds
// half of one.
engine::Routine LevelController::WriteTextCoroutine(std::string str) {
    SetLabel(writeText, "");
    co_await engine::Seconds(0.5f);
    for (size_t at = 0; at < str.size();) {
        // Cut to what is left, so a text ending in the middle of a character does not push at past
        // the end.
        const size_t length = std::min(CharacterLength(static_cast<unsigned char>(str[at])), str.size() - at);
        if (writeText) writeText->text += str.substr(at, length);
        at += length;
        for (int frame = 0; frame < kFramesPerTypedCharacter; ++frame) co_await engine::NextFrame{};
    }
}

// The velocity is read while the vehicle is still active, before it is hidden; Resume shows the
// vehicle first and then puts the velocity back. The two must stay mirrored, and the hold taken
// here is returned by Resume or, when the player leaves from the pause panel, by LeaveLevel.
void LevelController::Pause() {
    pauseHold_.Take();
    SetShown(pausePanel, true);
    SetShown(gameplayPanel, false);
    if (engine::Rigidbody* body = VehicleBody()) velocity = body->velocity();
    SetShown(vehicleObj, false);
    PlaySound(&SoundManager::buttonClickClip);
}

void LevelController::Resume() {
    pauseHold_.GiveBack();
    SetShown(pausePanel, false);
    SetShown(gameplayPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
    SetShown(vehicleObj, true);
    if (engine::Rigidbody* body = VehicleBody()) body->SetVelocity(velocity);
}

void LevelController::Home() {
    PlaySound(&SoundManager::buttonClickClip);
    LeaveLevel(kMenuScene);
}

void LevelController::Restart() {
    PlaySound(&SoundManager::buttonClickClip);
    LeaveLevel(Mode().scene);
}

// After the last level there is nothing to advance to, so the button leads to the menu and the
// stored level stays as it was.
void LevelController::Next() {
    PlaySound(&SoundManager::buttonClickClip);
    LeaveLevel(AdvanceLevel() ? Mode().scene : kMenuScene);
}

bool LevelController::AdvanceLevel() {
    // The size is made signed before the subtraction, so an empty list gives -1 and ends here
    // instead of wrapping round. With 10 levels, 8 moves on to 9 and 9 is refused.
    if (currentLevel >= static_cast<int>(levelsName.size()) - 1) return false;
    ++currentLevel;
    // Stored at once, because the reloaded scene learns its level from this key in
    // ReadStoredLevel.
    PlayerPrefs::SetInt(Mode().currentLevelKey, currentLevel);
    return true;
}

void LevelController::ResetCar() { TryResetVehicle(); }

// Tests and claims the turn in one go: a true result has already started the cooldown. A call
// without a vehicle is refused before that and uses up nothing.
bool LevelController::TakeResetTurn() {
    if (Time::time() < resetTime || !vehicleObj) return false;
    resetTime = Time::time() + kResetCooldown;
    return true;
}

bool LevelController::TryResetVehicle() {
    if (!TakeResetTurn()) return false;
    LevelLinks::ResetVehicle(vehicleObj);
    return true;
}

std::string LevelController::AnalyticsMode() const {
    std::string mode = Mode().name;
    // The characters go through unsigned char because tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return mode;
}

// currentLevel is sent as it stands at the call, so an event about the level just played has to go
// out before AdvanceLevel raises the number.
void LevelController::SendGameAnalyticsEvent(int progressionStatus) {
    GameAnalyticsController* analytics = GameAnalyticsController::Instance();
    if (!analytics) return;
    switch (progressionStatus) {
        case Start: analytics->LevelStartEvent(currentLevel, AnalyticsMode()); break;
        case Complete: analytics->LevelCompleteEvent(currentLevel, AnalyticsMode()); break;
        case Fail: analytics->LevelFailEvent(currentLevel, AnalyticsMode()); break;
        default: break;
    }
}

// Home, Restart, Next and ReturnToMenuSaying all leave through here. The pause hold is given back
// and the time scale set to 1 before the load is requested, so leaving from the pause panel works
// like leaving from play.
void LevelController::LeaveLevel(const std::string& sceneName, const std::string& notice) {
    pauseHold_.GiveBack();
    Time::SetTimeScale(1);
    LoadThroughLoadingScreen(sceneName, notice);
}

void LevelController::LoadThroughLoadingScreen(const std::string& sceneName, const std::string& notice) {
    SceneLoader* loader = loadingPanel ? loadingPanel->GetComponent<SceneLoader>() : nullptr;
    if (!loader) {
        engine::Logger::Error("The level has no loading screen; loading '" + sceneName + "' directly");
        // Without a loader there is nothing to carry the notice or to report a failed load, so
        // both are dropped on this path.
        engine::SceneManager::LoadSceneAsync(sceneName);
        return;
    }
    // The listener, scene name and notice are all in place before the panel is shown at the end,
    // so the loader finds them when it becomes active.
    WatchLoads(*loader);
    loader->sceneName_s = sceneName;
    if (!notice.empty()) {
        loader->notice = notice;
        // The minimum can only shorten the loader's wait; one that is already shorter is kept.
        loader->waitTimeToLoad = std::min(loader->waitTimeToLoad, kGiveUpNoticeSeconds);
    }
    loadingPanel->SetActive(true);
}

// Reading falls back to the stored balance when there is no data container, whereas AddCoins then
// pays nothing and logs the amount.
int LevelController::CoinBalance() const {
    Data_Container* data = Data_Container::Instance();
    return data ? data->Coins() : PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0);
}

void LevelController::AddCoins(int amount) {
    Data_Container* data = Data_Container::Instance();
    if (!data) {
        engine::Logger::Error("No coin hub in the running game; " + std::to_string(amount) + " coins not paid");
        return;
    }
    data->SetCoins(data->Coins() + amount);
}

engine::Rigidbody* LevelController::VehicleBody() const {
    return vehicleObj ? vehicleObj->GetComponent<engine::Rigidbody>() : nullptr;
}

void LevelController::SwitchCameraView() {
    if (followCamera) followCamera->SwitchView();
    PlaySound(&SoundManager::buttonClickClip);
}

// Plays the last saved replay in a separate process, so the level here goes on as it is. A missing
// recorder and a recorder without a saved file both end as an empty path and the same message.
void LevelController::WatchReplay() {
    PlaySound(&SoundManager::buttonClickClip);
    const ReplayRecorder* replays = ReplayRecorder::Current();
    const std::filesystem::path file = replays ? replays->lastSaved() : std::filesystem::path();
    if (file.empty()) {
        engine::Logger::Warning("Watch replay: this run was not recorded");
        engine::ToastBridge::Current().Show(kNoReplayText);
        return;
    }
    // A game of its own plays it, on a folder of its own: this one's progress stays untouched.
    std::error_code error;
    // On Linux this link names the running executable, so the replay is played by the same
    // program. With the error argument a failure is reported in error instead of thrown, and the
    // test below sees it before anything is launched.
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !platform::ProgramRun::Detach({game.string(), "--replay", file.string(), "--data-dir",
                                                engine::Engine::Current().dataDir().string()})) {
        engine::Logger::Error("Watch replay: the replay of " + file.string() + " could not be started");
        engine::ToastBridge::Current().Show(kNoReplayText);
    }
}

engine::GameObject* LevelController::FollowCameraObject() const {
    return followCamera ? followCamera->gameObject() : nullptr;
}

// Callers name the clip by a pointer to member, which is only resolved once a sound manager is
// known to exist; they need no check of their own, and without a manager the call is silent.
void LevelController::PlaySound(std::shared_ptr<engine::AudioClip> SoundManager::*clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayOneShotClip(sounds->*clip);
}

// Like SetLabel and Place, does nothing for a reference that is not set, so callers need not test
// whether a scene has the panel or label.
void LevelController::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void LevelController::SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void LevelController::Place(engine::GameObject* object, const engine::Ref<engine::Transform>& where) {
    if (object && where) object->transform()->SetPositionAndRotation(where->position(), where->rotation());
}

}  // namespace game
