#include "content/game_scenes.h"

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

void RegisterGameScenes(engine::Engine& engine) {
    engine.scenes().Register(kStartSceneName, engine::SceneRecipe{nullptr, BuildStartScene});
}

}  // namespace game
