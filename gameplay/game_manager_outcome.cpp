// How a mission run ends differently from a parking one: the circling camera, the fill bar
// and the water.
#include "gameplay/game_manager.h"

#include "core/flow/time.h"

namespace game {

void GameManager::Celebrate() {
    if (followCamera) {
        followCamera->SetEnabled(false);
        if (auto* circling = followCamera->GetComponent<LevelSlowMoCamera>()) circling->SetEnabled(true);
    }
    SetShown(confettiObj, true);
}

engine::Routine GameManager::SuccessPause() {
    co_await engine::Seconds(1);
    if (parkingFillBar) parkingFillBar->gameObject()->SetActive(false);
    co_await engine::Seconds(1);
    co_await engine::Seconds(1);
}

void GameManager::WaterEnter() {
    // Once the run is over (the bus circling after a success) water changes nothing.
    if (isGameOver) return;
    if (failText) {
        failText->text = kWaterText;
        failText->gameObject()->SetActive(true);
    }
    SetShown(gameplayPanel, false);
    if (waterSplash && vehicleObj) {
        waterSplash->transform()->SetPosition(vehicleObj->transform()->position());
        waterSplash->SetActive(true);
    }
    PlaySound(&SoundManager::waterSplash);
    if (vehicleObj) ExplainFailure(FailCause::Water, vehicleObj->transform()->position());
    StartCoroutine(CallMissionFail(kGeneralFailure));
}

}  // namespace game
