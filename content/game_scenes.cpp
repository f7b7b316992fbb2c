#include "content/game_scenes.h"

#include "content/environment_scene_builder.h"
#include "content/mission_layout_builder.h"
#include "content/world_hooks.h"

#include "core/coroutine_extensions.h"
#include "core/debug_extensions.h"
#include "core/engine.h"
#include "core/main_thread_dispatcher.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"

namespace game {

namespace {

// The services every scene relies on; they live on kept-alive objects.
void BuildStartScene(engine::Scene&, const engine::SceneRecipe::Prepared&) {
    using engine::GameObject;
    GameObject::Create("DatabaseManager")->AddComponent<DatabaseManager>();
    auto* services = GameObject::Create("Services");
    services->SetActive(false);
    services->AddComponent<engine::DebugExtensions>()->dontDestroyOnLoad = true;
    services->AddComponent<engine::CoroutineExtensions>()->dontDestroyOnLoad = true;
    services->AddComponent<engine::MainThreadDispatcher>()->dontDestroyOnLoad = true;
    services->AddComponent<Data_Container>()->dontDestroyOnLoad = true;
    services->SetActive(true);
}

}  // namespace

GameContent RegisterGameScenes(engine::Engine& engine, const std::filesystem::path& assetsDir) {
    engine.scenes().Register(kStartSceneName, engine::SceneRecipe{nullptr, BuildStartScene});
    // The gameplay components of props, pedestrians, coins, the boundary, the environment root
    // and the layout root are attached through these hooks.
    WorldHooks hooks;
    GameContent content;
    content.environments = EnvironmentSceneBuilder::Register(engine, assetsDir / "environments", hooks);
    content.levelsName = MissionLayoutBuilder::Register(assetsDir / "levels" / "mission", hooks);
    return content;
}

}  // namespace game
