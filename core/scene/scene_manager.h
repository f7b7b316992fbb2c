#pragma once

#include "core/scene/async_operation.h"
#include "core/scene/scene.h"
#include "core/scene/scene_recipe.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Engine;
class GameObject;

// The running engine's scenes: the registry of recipes, the loaded scenes, background
// preparation on a worker thread and activation at the end of a frame.
//
// In the window, frames go on while a scene is prepared. A headless engine instead waits at
// the end of the frame that asked for a load until its preparation is over, so the frame a
// scene arrives on depends on the game alone, never on how fast the worker was. Such a wait
// (and a blocking LoadScene's) ends after the preparation patience, failing the load.
//
// A load whose preparation or build throws ends failed (AsyncOperation::isFailed, with the
// error) and is logged once. A failed build leaves nothing of its scene behind; a replacing
// load has already unloaded the scenes it replaces by then (their objects go before the new
// ones wake), so an empty "Untitled" scene is left active. A failed preparation changes
// nothing: the scenes that were showing stay.
class SceneSystem {
public:
    static constexpr std::chrono::milliseconds kDefaultPreparationPatience{60000};

    explicit SceneSystem(Engine& engine);
    ~SceneSystem();

    void Register(std::string name, SceneRecipe recipe);
    bool IsRegistered(std::string_view name) const;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
    // Loads at the end of this frame (preparation still runs on the worker).
    void LoadScene(std::string_view name, LoadSceneMode mode);

    Scene* activeScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    // Where new objects go: the scene being built, else the active one.
    Scene* creationScene();
    Scene* dontDestroyOnLoadScene() { return ddol_.get(); }
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int index) const { return loaded_.at(static_cast<size_t>(index)).get(); }
    Scene* GetSceneByName(std::string_view name) const;
    // Every scene whose objects are alive, the kept-alive scene last.
    std::vector<Scene*> AllScenes() const;

    // Called by the engine in the scene-switch phase of each frame.
    void ActivateReadyLoads();
    bool HasPendingLoads() const { return !pending_.empty(); }
    // True while a load is still being prepared on the worker.
    bool IsPreparing() const;
    void UnloadAll();

    // How long the main thread waits for a preparation (headless, or a blocking LoadScene).
    void SetPreparationPatience(std::chrono::milliseconds patience) { preparationPatience_ = patience; }

    // A recorded or replayed level waits for every preparation, in the window too, so the
    // frame a scene arrives on is the same in both.
    void SetWaitForPreparations(bool wait) { waitForPreparations_ = wait; }

    Event<Scene*> sceneLoaded;
    // Raised as a loaded scene is about to be built (the scenes it replaces already gone).
    Event<std::string_view> sceneBuilding;

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        bool blocking;
        SceneRecipe recipe;
        std::shared_ptr<AsyncOperation> operation;
        std::shared_ptr<struct PreparationResult> result;
    };

    void WorkerLoop();
    // The worker's progress onto the operations; headless only once a preparation is waited
    // for, as the worker's pace must not show.
    void PublishProgress();
    enum class Readiness { Preparing, Failed, Ready };
    // Waits for the load's preparation where this engine waits; a preparation that threw or
    // outlasted the patience fails the load.
    Readiness AwaitPreparation(PendingLoad& load);
    void Activate(PendingLoad& load);
    void Fail(PendingLoad& load, const char* stage, const std::string& error);
    Scene* OpenEmptyScene();
    void UnloadScene(Scene* scene);
    std::unique_ptr<Scene> NewScene(std::string name);

    Engine& engine_;
    std::map<std::string, SceneRecipe, std::less<>> registry_;
    // Before the scenes: the constructor numbers the first ones from it.
    int nextHandle_ = 1;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> ddol_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::deque<PendingLoad> pending_;
    std::chrono::milliseconds preparationPatience_ = kDefaultPreparationPatience;
    bool waitForPreparations_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

// Static access to the running engine's scenes, as game code expects it.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
};

}  // namespace engine
