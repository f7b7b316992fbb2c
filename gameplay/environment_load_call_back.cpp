#include "gameplay/environment_load_call_back.h"

#include "core/system/logger.h"
#include "gameplay/game_manager.h"

namespace game {

void EnvironmentLoadCallBack::Awake() {
    ClaimInstance();
    isSceneLoaded = true;
    GameManager* level = GameManager::instance.get();
    if (!level) {
        // An environment opened on its own (an editor preview) has no level to tell.
        engine::Logger::Warning("Environment '" + gameObject()->scene()->name() + "' loaded without a mission level");
        return;
    }
    level->isEnvLoaded = true;
    level->LoadEnv();
}

}  // namespace game
