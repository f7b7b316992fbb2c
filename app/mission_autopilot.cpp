/*
 * Steps a mission level through a chain of phases: start, pick-up, door, drop-off, result. Begin
 * resets the chain, then each call of Decide looks at the live game objects and either acts for
 * the current phase or returns to wait. Moving on depends on what the game shows, such as a
 * visible button or a running parking hold, so no timer is kept here. The small overrides name the
 * level controller, scene and preference key that belong to this mode.
 */
#include "app/mission_autopilot.h"

#include "content/gameplay_scene_builder.h"
#include "core/scene/game_object.h"
#include "gameplay/game_manager.h"
#include "gameplay/m_car_controller.h"
#include "progress/preference_keys.h"

namespace game {

namespace {

// Metres from a zone's centre to where its hold begins.
constexpr float kZoneReach = 6;

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

MissionAutopilot::MissionAutopilot(engine::Engine& engine, Transcript transcript)
    : LevelAutopilot(engine, "mission", std::move(transcript), {.top = 11, .turn = 4, .arrival = 2.5f}) {}

LevelController* MissionAutopilot::Level() const { return GameManager::instance.get(); }

const std::string& MissionAutopilot::SceneName() const { return GameManager::kGamePlayScene; }

const char* MissionAutopilot::LevelKey() const { return PreferenceKeys::kCurrentLevel; }

void MissionAutopilot::Begin(LevelController& level) {
    phase_ = Phase::Briefing;
    // Decide reads the position of both points without testing them, so a layout lacking either is
    // turned down here.
    if (!level.levelInfo->pickUpPoint || !level.levelInfo->parkingPoint) GiveUp("the layout has no pick-up or drop-off zone");
}

void MissionAutopilot::Decide(LevelController& controller) {
    // The cast relies on the controller being the GameManager that Level() hands out; one of
    // another type must not reach this method.
    auto& level = static_cast<GameManager&>(controller);
    M_CarController* car = M_CarController::instance.get();
    if (!car) return;
    engine::GameObject& vehicle = *level.vehicleObj;
    switch (phase_) {
        case Phase::Briefing:
            // The environment's loading screen lies over the start button until it is done.
            if (level.AssetLoader && level.AssetLoader->gameObject()->activeInHierarchy()) return;
            if (!driver_.Press(GameplaySceneBuilder::kStartButton)) return;
            driver_.Say("start pressed; driving to the pick-up");
            phase_ = Phase::ToPickUp;
            return;
        case Phase::ToPickUp:
            // Either flag ends the drive: testing the hold alone would miss a car that is already
            // parked.
            if (car->isParkingHoldRunning() || car->isParked) {
                driver_.Release();
                driver_.Say("in the pick-up zone; parking hold");
                phase_ = Phase::PickUpHold;
                return;
            }
            driver_.DriveTo(vehicle, level.levelInfo->pickUpPoint->transform()->position(), {}, kZoneReach);
            return;
        case Phase::PickUpHold:
            // Until the button is up and the press succeeds the phase stays put, so both are tried
            // again on the next call.
            if (!Shown(level.doorButton)) return;
            if (!driver_.Press(GameplaySceneBuilder::kDoorButton)) return;
            driver_.Say("door pressed; boarding");
            phase_ = Phase::Boarding;
            return;
        case Phase::Boarding:
            if (!Shown(level.levelInfo->parkingPoint) || !Shown(level.gameplayPanel)) return;
            driver_.Say(std::to_string(level.j) + " passenger(s) seated; driving to the drop-off");
            phase_ = Phase::ToDropOff;
            return;
        case Phase::ToDropOff:
            if (car->isParkingHoldRunning() || car->isParked) {
                driver_.Release();
                driver_.Say("in the drop-off zone; parking hold");
                phase_ = Phase::Unloading;
                return;
            }
            driver_.DriveTo(vehicle, level.levelInfo->parkingPoint->transform()->position(), {}, kZoneReach);
            return;
        case Phase::Unloading:
            if (!level.isGameOver) return;
            driver_.Say("passengers out; reward paid");
            phase_ = Phase::Result;
            return;
        case Phase::Result:
            return;
    }
}

}  // namespace game
