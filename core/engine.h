#pragma once

#include "core/frame_lists.h"
#include "core/game_object.h"
#include "core/invoke_scheduler.h"
#include "core/routine_scheduler.h"
#include "core/scene_manager.h"
#include "core/settings.h"
#include "core/time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class PreferenceStore;

// A service of the engine that takes part in the frame (physics, web requests, audio...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeforeFrame() {}                  // after input, before fixed steps
    virtual void FixedStep(float /*deltaTime*/) {}  // after FixedUpdate
    virtual void AfterUpdate() {}                 // after Update, routines and delayed calls; before LateUpdate
    virtual void Render() {}
    virtual void ObjectDestroyed(GameObject* /*object*/) {}
};

struct EngineOptions {
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    bool headless = true;
    Settings settings;

    static EngineOptions WithDataDir(std::filesystem::path dir) {
        EngineOptions options;
        options.dataDir = std::move(dir);
        return options;
    }
};

// The running game: objects, scenes, clocks and the frame loop. One is current at a time.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame; `realDeltaSeconds` is how much real time passed since the last one.
    void Frame(double realDeltaSeconds);
    void RunFrames(int count, double realDeltaSeconds = 1.0 / 60.0);

    TimeState& time() { return time_; }
    SceneSystem& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    const EngineOptions& options() const { return options_; }
    const Settings& settings() const { return options_.settings; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    // The preference file in the data folder, opened on first use.
    PreferenceStore& preferences();
    static constexpr const char* kPreferencesFile = "preferences.db";

    template <class T>
    T* GetSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemOrder_.push_back(system.get());
        systems_[typeid(T)] = std::move(system);
        return ref;
    }
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* existing = GetSystem<T>()) return *existing;
        return AddSystem<T>(std::forward<Args>(args)...);
    }

    // Object bookkeeping, used by GameObject, Component and the scene system.
    GameObject* CreateGameObject(std::string name, Transform* parent);
    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void OnActivated(Component* component);    // object became active: Awake/OnEnable
    void OnDeactivated(Component* component);  // OnDisable, routines stopped
    void OnEnabledChanged(Component* component, bool enabled);
    void MoveToScene(GameObject* root, Scene* scene);
    void DontDestroyOnLoad(GameObject* object);
    void DestroySceneObjects(Scene* scene);
    size_t objectCount() const { return objects_.size(); }

    // Visits every live object of the loaded scenes, roots first, in hierarchy order.
    template <class F>
    void ForEachObject(F&& visit, bool includeInactive) {
        for (Scene* scene : scenes_->AllScenes())
            for (GameObject* root : std::vector<GameObject*>(scene->GetRootGameObjects()))
                if (!VisitTree(root, visit, includeInactive)) return;
    }

    void Pause(bool paused);  // sends OnApplicationPause to every component
    void Quit();
    bool quitRequested() const { return quitRequested_; }

private:
    template <class F>
    bool VisitTree(GameObject* object, F& visit, bool includeInactive);
    void ProcessDestroys();
    void SendToActiveComponents(const char* hook, const std::function<void(Component*)>& send);
    // By index: a hook may add a system (first use of a service) while the list runs.
    template <class F>
    void ForEachSystem(F&& call) {
        for (size_t i = 0; i < systemOrder_.size(); ++i) call(systemOrder_[i]);
    }
    void ProcessDelayedDestroys();
    void ForEachComponentInTree(GameObject* object, const std::function<void(Component*)>& call);

    EngineOptions options_;
    bool ownsDataDir_ = false;
    TimeState time_;
    FrameLists frameLists_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::map<uint64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

template <class F>
bool Engine::VisitTree(GameObject* object, F& visit, bool includeInactive) {
    if (object->IsDestroyRequested()) return true;
    if (!includeInactive && !object->activeInHierarchy()) return true;
    if (!visit(object)) return false;
    for (Transform* child : std::vector<Transform*>(object->transform()->children()))
        if (!VisitTree(child->gameObject(), visit, includeInactive)) return false;
    return true;
}

}  // namespace engine
