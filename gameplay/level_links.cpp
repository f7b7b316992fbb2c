#include "gameplay/level_links.h"

#include "core/async_operation.h"
#include "core/game_object.h"
#include "progress/static_objects.h"

namespace game {

void StandInSceneLoader::Start() {
    if (executeInStart) LoadScene(sceneName_s, engine::LoadSceneMode::Single);
}

void StandInSceneLoader::LoadScene(const std::string& sceneName, engine::LoadSceneMode loadSceneMode) {
    sceneName_s = sceneName;
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    if (loadSceneMode != engine::LoadSceneMode::Additive) return;
    engine::Ref<StandInSceneLoader> self(this);
    operation->completed.AddListener([self](engine::AsyncOperation*) {
        if (self) self->gameObject()->SetActive(false);
    });
}

// The sound hub, the minimap overlay and the guidance line have not landed yet; until they
// do the level plays no sound and hands nothing to them.
void LevelLinks::PlayEffect(std::string_view) {}
void LevelLinks::StopEffects() {}
void LevelLinks::SetMusicVolume(float) {}
void LevelLinks::SetMinimapPlayer(engine::Transform*) {}
void LevelLinks::SetGuidanceTarget(engine::Transform*) {}

void LevelLinks::ResetVehicle(engine::GameObject* vehicle) {
    if (auto* controller = vehicle ? vehicle->GetComponent<LevelVehicleController>() : nullptr)
        controller->ResetVehicle();
}

}  // namespace game

namespace game {

engine::GameObject* LevelLinks::ParkingVehicle() { return engine::GameObject::FindWithTag(StaticObjects::PlayerTag); }

}  // namespace game
