/*
 * Fills in the parking side of a run that LevelController drives. No environment scene has to
 * load, so Awake goes straight from layout to vehicle to countdown. The remaining overrides show
 * the bay, put the bus back and mark the success.
 */
#include "gameplay/game_manager_parking_mode.h"

#include "core/physics/rigidbody.h"
#include "core/flow/time.h"
#include "progress/preference_keys.h"

namespace game {

const LevelMode& GameManagerParkingMode::Mode() const {
    static const LevelMode mode{"Parking", kParkingScene, kLevelsPath, kPlayersPath,
                                PreferenceKeys::kCurrentParkingLevel, PreferenceKeys::kParkingLevelsUnlocked,
                                kHighestUnlockableLevel};
    return mode;
}

void GameManagerParkingMode::Awake() {
    ClaimInstance();
    SetCurrent(this);
    PrepareScene();
    SetShown(dayLight, true);
    ReadStoredLevel();
    // Stored levels count from 0, so level 0 reads "LEVEL 1".
    _levelNo = currentLevel + 1;
    // A lot of the player's own goes by its name, not a number past the game's lots.
    const std::string own = OwnLevelName();
    SetLabel(levelNo, own.empty() ? kLevelNoPrefix + std::to_string(_levelNo) : own);
    // The vehicle is placed only if the layout exists, and the countdown starts only if both
    // succeeded.
    if (!CreateLayout() || !PlaceVehicle()) return;
    StartCountdown();
    ShowBriefing();
    SendGameAnalyticsEvent(Start);
}

void GameManagerParkingMode::OnDestroy() { CalculateGameTime(); }

void GameManagerParkingMode::ShowDestination() {
    SetShown(levelInfo->parkingPoint, true);
    // The high view takes the bay in beside the bus.
    if (followCamera && levelInfo->parkingPoint) followCamera->goal = levelInfo->parkingPoint->transform();
}

void GameManagerParkingMode::BusRestPos() {
    // The layout is tested first, so no reset turn is taken when there is no start point.
    if (!levelInfo || !TakeResetTurn()) return;
    engine::Rigidbody* body = VehicleBody();
    // Physics lets go of the body while it is moved and takes it back at the start point.
    if (body) body->SetIsKinematic(true);
    Place(vehicleObj, levelInfo->truckStartPos);
    if (body) body->SetIsKinematic(false);
}

void GameManagerParkingMode::Celebrate() {
    if (followCamera) followCamera->SetEnabled(false);
    engine::GameObject* spot = levelInfo->parkingPoint.get();
    // The success marker is the spot's first child; a spot without children shows none.
    if (spot && spot->transform()->childCount() > 0) spot->transform()->GetChild(0)->gameObject()->SetActive(true);
}

engine::Routine GameManagerParkingMode::SuccessPause() { co_await engine::Seconds(3); }

engine::GameObject* GameManagerParkingMode::Heart(int index) const {
    // With three hearts, 0 to 2 are valid, while -1 and 3 give null.
    return index >= 0 && index < static_cast<int>(hearts.size()) ? hearts[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace game
