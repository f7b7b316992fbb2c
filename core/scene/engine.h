#pragma once

#include "core/scene/frame_lists.h"
#include "core/scene/game_object.h"
#include "core/flow/invoke_scheduler.h"
#include "core/scene/object_name_index.h"
#include "core/math/random.h"
#include "core/flow/routine_scheduler.h"
#include "core/scene/scene_manager.h"
#include "core/storage/settings.h"
#include "core/flow/time.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class PreferenceStore;

// A system's turn in every pass the frame makes over the systems (BeforeFrame, FixedStep,
// AfterUpdate, Render, ObjectDestroyed): lowest first, whichever code added it first. Each
// system type declares its own as `static constexpr SystemOrder kOrder`. Systems that share
// a turn must not depend on each other's; they go in the order they were added.
enum class SystemOrder {
    kWindow,         // window events become input; the frame is drawn and presented (render::FrontEnd)
    kInput,          // this frame's input snapshot (InputState)
    kReplay,         // the snapshot is written down, or a replay's end is taken (game::ReplayRecorder)
    kActions,        // the snapshot read as the player's bound actions (ActionInput)
    kPointerEvents,  // presses on the UI from the snapshot (EventSystem)
    kKeyboardFocus,  // keys move the focus and press buttons (KeyboardFocus)
    kWebReplies,     // finished web requests call back (WebRequests)
    kSoundClock,     // playing sources advance (AudioSystem)
    kPhysics,        // the simulation steps (PhysicsWorld)
    kAnimation,      // inverse kinematics once Update ran (AnimatorSystem)
    kSoundOutput,    // the sound device follows the sources (render::AudioOutput)
    kReporting,      // queued reports go out (platform::AnalyticsService, platform::NotificationService)
    kFrameWatch,     // looks at the frame once it was presented (benchmarks)
    kService,        // no part in the frame: state and registries kept per engine
};

// A service of the engine that may take part in the frame (physics, web requests, audio...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeforeFrame() {}                  // after input, before fixed steps
    virtual void FixedStep(float /*deltaTime*/) {}  // after FixedUpdate
    virtual void AfterUpdate() {}                 // after Update, routines and delayed calls; before LateUpdate
    virtual void Render() {}
    virtual void ObjectDestroyed(GameObject* /*object*/) {}
};

// A number per system type, handed out on first use: the engine finds a system by it in
// one step (input asks for its state from every key query).
size_t NextSystemSlot();
template <class T>
size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}

template <class T>
concept DeclaredEngineSystem = std::derived_from<T, EngineSystem> && requires {
    { T::kOrder } -> std::convertible_to<SystemOrder>;
};

struct EngineOptions {
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    bool headless = true;
    Settings settings;
    std::optional<uint32_t> seed;  // of the engine's random source; empty: from the clock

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
    // The game's one random source (main thread only), seeded from the options or the clock.
    Random& random() { return random_; }
    uint32_t seed() const { return random_.seed(); }
    // The preference file in the data folder, opened on first use.
    PreferenceStore& preferences();
    static constexpr const char* kPreferencesFile = "preferences.db";
    // Shown once as a toast when progress stops reaching the preference file.
    static constexpr const char* kProgressNotSavedText = "Progress cannot be saved";

    template <class T>
    T* GetSystem() {
        const size_t slot = SystemSlot<T>();
        return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
    }
    // One system of each type: a second add is refused with an error in the log, leaves the
    // first in place and returns it (the arguments go unused).
    template <DeclaredEngineSystem T, class... Args>
    T& AddSystem(Args&&... args) {
        if (T* existing = GetSystem<T>()) {
            RefuseSecondSystem(typeid(T));
            return *existing;
        }
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        InsertSystem(SystemSlot<T>(), T::kOrder, std::move(system));
        return added;
    }
    template <DeclaredEngineSystem T, class... Args>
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
    // The active objects of the loaded scenes with that name, in the order ForEachObject
    // meets them; costs what carries the name, not what the scenes hold.
    std::vector<GameObject*> ActiveObjectsNamed(std::string_view name);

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
    friend class GameObject;  // keeps objectNames_ up to date when renamed
    template <class F>
    bool VisitTree(GameObject* object, F& visit, bool includeInactive);
    void ProcessDestroys();
    void SendToActiveComponents(const char* hook, const std::function<void(Component*)>& send);
    void RefuseSecondSystem(std::type_index type);
    void InsertSystem(size_t slot, SystemOrder order, std::unique_ptr<EngineSystem> system);
    // By index: a hook may add a system (first use of a service) while the list runs. One
    // placed after the running one takes its turn in this pass, one before it from the next.
    template <class F>
    void ForEachSystem(F&& call) {
        size_t index = 0;
        CursorScope scope(systemCursors_, index);
        for (; index < systems_.size(); ++index) call(systems_[index].system.get());
    }
    // Makes a running pass's index known to InsertSystem until the pass ends, by a throw too.
    struct CursorScope {
        CursorScope(std::vector<size_t*>& cursors, size_t& cursor) : cursors_(cursors) { cursors_.push_back(&cursor); }
        ~CursorScope() { cursors_.pop_back(); }
        CursorScope(const CursorScope&) = delete;
        CursorScope& operator=(const CursorScope&) = delete;
        std::vector<size_t*>& cursors_;
    };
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
    bool toldProgressNotSaved_ = false;  // the player is told once, the log says why
    std::map<uint64_t, std::unique_ptr<GameObject>> objects_;
    ObjectNameIndex objectNames_;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    Random random_;
    struct PlacedSystem {
        SystemOrder order;
        size_t slot;
        std::unique_ptr<EngineSystem> system;
    };
    std::vector<PlacedSystem> systems_;        // in turn order
    std::vector<EngineSystem*> systemsBySlot_;  // by SystemSlot; null where none of that type is
    std::vector<size_t*> systemCursors_;  // the passes over systems_ running now, innermost last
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
