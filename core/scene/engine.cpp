/*
 * Drives the game's frames and owns what takes part in them: objects, scenes, clocks, systems and
 * preferences. Activation puts components on frameLists_, and Frame walks those lists between its
 * passes over the systems, the waiting routines and the delayed calls. RequestDestroy only marks
 * and queues, so an object lives on until the end of the frame, while DestroyNow runs the hooks
 * and frees it at once. The flags awoken_, enabledCalled_, started_ and destroyRequested_ are set
 * before the hook they stand for, so a hook that calls back into the engine does not run twice.
 */
#include "core/scene/engine.h"

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/hierarchy_order.h"
#include "core/scene/hook_guard.h"
#include "core/system/logger.h"
#include "core/storage/preference_store.h"
#include "core/system/toast_bridge.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <unistd.h>

namespace engine {

namespace {

// What Current() returns. Engines can nest: the constructor remembers the former one in previous_,
// and Frame and the destructor switch to their own engine while they run.
Engine* currentEngine = nullptr;

std::filesystem::path MakeTemporaryDataDir() {
    // The process id keeps running processes apart, the counter keeps apart the engines of one
    // process.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("shuttle-trails-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

uint32_t ClockSeed() {
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the upper half into the lower so both shape the seed: ticks of 0x200000005 give 5 ^ 2
    // = 7.
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

// random_ is declared after options_, so it can read the seed from the member once the argument
// has been moved there.
Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed.value_or(ClockSeed())) {
    if (options_.dataDir.empty()) {
        options_.dataDir = MakeTemporaryDataDir();
        ownsDataDir_ = true;
    } else {
        std::error_code error;
        std::filesystem::create_directories(options_.dataDir, error);
        if (error) Logger::Error("Cannot create the data folder " + options_.dataDir.string() + ": " + error.message());
    }
    previous_ = currentEngine;
    // Set before the schedulers and scenes are built, so code run by their constructors already
    // finds this engine.
    currentEngine = this;
    routines_ = std::make_unique<RoutineScheduler>(time_);
    invokes_ = std::make_unique<InvokeScheduler>(time_);
    scenes_ = std::make_unique<SceneSystem>(*this);
}

Engine::~Engine() {
    shuttingDown_ = true;
    Engine* saved = currentEngine;
    currentEngine = this;
    // Objects go while the systems still exist: OnDisable and OnDestroy may use them, and each
    // freed object is reported to them.
    scenes_->UnloadAll();
    DestroySceneObjects(scenes_->dontDestroyOnLoadScene());
    // Last turn first. Each leaves the lookup before it goes, so what it calls on the way out
    // finds it gone; a system added meanwhile is freed in its turn too.
    while (!systems_.empty()) {
        PlacedSystem last = std::move(systems_.back());
        systems_.pop_back();
        systemsBySlot_[last.slot] = nullptr;
        last.system.reset();
    }
    scenes_.reset();
    routines_.reset();
    // Saved only now, so values written by the objects' last hooks or by systems on their way out
    // are included.
    if (preferences_) preferences_->Save();
    preferences_.reset();
    invokes_.reset();
    // If another engine was current when this one was destroyed, it stays current; otherwise the
    // one before this takes over.
    currentEngine = saved == this ? previous_ : saved;
    // A folder given in the options is kept; one made here goes, after the preference store that
    // uses it.
    if (ownsDataDir_) {
        std::error_code error;
        std::filesystem::remove_all(options_.dataDir, error);
    }
}

void Engine::RefuseSecondSystem(std::type_index type) {
    int status = 0;
    // The demangled name comes from malloc, hence std::free. It is null on failure, and the raw
    // type name is logged instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    Logger::Error(std::string("The engine already has a ") + (readable ? readable.get() : type.name()) +
                  " system: the second one is refused and the first kept");
}

// Counts for the whole process, so a type has the same slot in every engine, and an engine's table
// holds null for types it lacks.
size_t NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// upper_bound places a system behind those sharing its turn, which keeps the order of adding. With
// kInput, kPhysics and kService present, a second kPhysics system goes to index 2. A pass then at
// index 1 still reaches it; had the new one gone to index 0, the pass's index would become 2, the
// same system as before.
void Engine::InsertSystem(size_t slot, SystemOrder order, std::unique_ptr<EngineSystem> system) {
    auto place = std::upper_bound(systems_.begin(), systems_.end(), order,
                                  [](SystemOrder wanted, const PlacedSystem& placed) { return wanted < placed.order; });
    const auto index = static_cast<size_t>(place - systems_.begin());
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systems_.insert(place, PlacedSystem{order, slot, std::move(system)});
    // A pass running now keeps its place: the system it is calling moved one on.
    for (size_t* cursor : systemCursors_)
        if (index <= *cursor) ++*cursor;
}

PreferenceStore& Engine::preferences() {
    if (!preferences_) preferences_ = std::make_unique<PreferenceStore>(options_.dataDir / kPreferencesFile);
    return *preferences_;
}

// Ends the program when no engine exists; code that may run without one uses CurrentOrNull.
Engine& Engine::Current() {
    if (!currentEngine) {
        Logger::Error("No engine is running");
        std::terminate();
    }
    return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    objects_[object->GetInstanceID()] = std::move(owned);
    objectNames_.Add(object);
    auto transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    transform->gameObject_ = object;
    // Marked by hand so that OnActivated does not run Awake on the transform.
    transform->awoken_ = true;
    object->components_.push_back(std::move(transform));
    if (parent) {
        object->scene_ = parent->gameObject()->scene();
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
        // The child is linked here directly, so the change to the hierarchy must be counted here
        // too.
        ++Transform::hierarchyVersion_;
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        Scene* scene = scenes_->creationScene();
        // With no scene to create in, the object joins the one that outlives scene loads.
        if (!scene) scene = scenes_->dontDestroyOnLoadScene();
        object->scene_ = scene;
        scene->AddRoot(object);
    }
    return object;
}

std::vector<GameObject*> Engine::ActiveObjectsNamed(std::string_view name) {
    std::vector<GameObject*> found;
    for (GameObject* object : objectNames_.Named(name)) {
        if (!object->activeInHierarchy() || HierarchyOrder::Leaving(object->transform())) continue;
        // The index covers every object of the engine, so those whose scene is not among the
        // loaded ones are dropped here.
        bool loaded = object->scene() == scenes_->dontDestroyOnLoadScene();
        for (int i = 0; !loaded && i < scenes_->sceneCount(); ++i) loaded = scenes_->GetSceneAt(i) == object->scene();
        if (loaded) found.push_back(object);
    }
    if (found.size() > 1) {
        std::vector<Transform*> order;
        for (GameObject* object : found) order.push_back(object->transform());
        HierarchyOrder::Sort(order);
        for (size_t i = 0; i < order.size(); ++i) found[i] = order[i]->gameObject();
    }
    return found;
}

// A disabled component of an active object still gets Awake; OnEnable and the frame lists wait for
// its flag.
void Engine::OnActivated(Component* component) {
    if (component->IsDestroyRequested()) return;
    if (!component->awoken_) {
        component->awoken_ = true;
        GuardedHook(component, "Awake", [&] { component->Awake(); });
    }
    GameObject* object = component->gameObject();
    // Checked again because Awake may have deactivated or destroyed the object.
    if (!object || !object->activeInHierarchy() || component->IsDestroyRequested()) return;
    if (component->IsEnabledFlag() && !component->enabledCalled_) {
        // Set before the hook: if OnEnable disables its own component, OnEnabledChanged sees the
        // flag and runs OnDisable.
        component->enabledCalled_ = true;
        frameLists_.Add(component);
        if (!component->started_) frameLists_.AddPendingStart(component);
        GuardedHook(component, "OnEnable", [&] { component->OnEnable(); });
    }
}

void Engine::OnDeactivated(Component* component) {
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        frameLists_.Remove(component);
        GuardedHook(component, "OnDisable", [&] { component->OnDisable(); });
    } else {
        frameLists_.RemovePendingStart(component);
    }
    // Routines end when the object goes inactive. Disabling just the component goes through
    // OnEnabledChanged, which leaves them running.
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->StopAllCoroutines();
}

void Engine::OnEnabledChanged(Component* component, bool enabled) {
    GameObject* object = component->gameObject();
    // On an inactive object no hook runs; OnActivated reads the flag when the object becomes
    // active.
    if (!object || !object->activeInHierarchy()) return;
    if (enabled) {
        OnActivated(component);
    } else if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        frameLists_.Remove(component);
        GuardedHook(component, "OnDisable", [&] { component->OnDisable(); });
    }
}

void Engine::MoveToScene(GameObject* object, Scene* scene) {
    ++Transform::hierarchyVersion_;
    // Only roots stand in a scene's root list. A child is reached through its parent, so for it
    // just the scene pointers change.
    if (!object->transform()->parent()) {
        if (object->scene_) object->scene_->RemoveRoot(object);
        scene->AddRoot(object);
    }
    std::function<void(GameObject*)> assign = [&](GameObject* o) {
        o->scene_ = scene;
        for (Transform* child : o->transform()->children()) assign(child->gameObject());
    };
    assign(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Logger::Warning("DontDestroyOnLoad only works for root objects; '" + object->name() + "' has a parent");
        return;
    }
    MoveToScene(object, scenes_->dontDestroyOnLoadScene());
}

// Skips the queue: the hooks have run and the objects are freed when this returns.
void Engine::DestroySceneObjects(Scene* scene) {
    if (!scene) return;
    for (GameObject* root : std::vector<GameObject*>(scene->GetRootGameObjects())) DestroyNow(root);
}

void Engine::RequestDestroy(Object* object, float delay) {
    if (!object || object->destroyRequested_) return;
    // A delayed request does not mark the object, so it stays in use and an immediate request can
    // still overtake it. A delay of 2 at time 10 is due at 12.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
        return;
    }
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void Engine::ForEachComponentInTree(GameObject* object, const std::function<void(Component*)>& call) {
    // Goes by index and reads the size each time, since a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < object->components_.size(); ++i) call(object->components_[i].get());
    for (Transform* child : std::vector<Transform*>(object->transform()->children()))
        ForEachComponentInTree(child->gameObject(), call);
}

void Engine::DestroyNow(Object* object) {
    if (!object) return;
    object->destroyRequested_ = true;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        // Everything below goes too: disable, then OnDestroy, then free, leaves first.
        ForEachComponentInTree(gameObject, [](Component* c) { c->destroyRequested_ = true; });
        if (gameObject->activeInHierarchy()) {
            std::function<void(GameObject*)> disable = [&](GameObject* o) {
                for (Transform* child : std::vector<Transform*>(o->transform()->children())) disable(child->gameObject());
                // Cleared before OnDisable, so the hook already sees its object as inactive.
                o->activeInHierarchy_ = false;
                for (size_t i = 0; i < o->components_.size(); ++i) OnDeactivated(o->components_[i].get());
            };
            disable(gameObject);
        }
        // OnDestroy goes from the top object down and is done for the whole tree before anything
        // is freed, so a hook can still reach its parent and children. Components that never woke
        // get none.
        ForEachComponentInTree(gameObject, [](Component* c) {
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) GuardedHook(c, "OnDestroy", [&] { c->OnDestroy(); });
        });
        // A child whose parent goes too is not taken out of the parent's list one by one
        // (quadratic for a level of many props): the parent's list is emptied at once.
        std::function<void(GameObject*, bool)> release = [&](GameObject* o, bool parentGoes) {
            for (Transform* child : std::vector<Transform*>(o->transform()->children())) release(child->gameObject(), true);
            o->transform()->children_.clear();
            ForEachSystem([&](EngineSystem* system) { system->ObjectDestroyed(o); });
            if (!parentGoes) o->transform()->DetachFromParent();
            for (auto& component : o->components_) {
                frameLists_.Remove(component.get());
                // Refs read null from here on, before the memory goes, so a destructor that
                // follows one finds nothing.
                component->Life()->object = nullptr;
            }
            o->Life()->object = nullptr;
            o->components_.clear();
            objectNames_.Remove(o);
            // Frees the object, so nothing after this may touch it.
            objects_.erase(o->GetInstanceID());
        };
        release(gameObject, false);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (!component || !component->gameObject()) return;
    if (dynamic_cast<Transform*>(component)) {
        Logger::Error("A transform cannot be destroyed on its own; destroy its game object");
        // The mark set above is taken back, or the transform would count as leaving while its
        // object lives on.
        component->destroyRequested_ = false;
        return;
    }
    GameObject* owner = component->gameObject();
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        frameLists_.Remove(component);
        GuardedHook(component, "OnDisable", [&] { component->OnDisable(); });
    }
    // Also covers a component that was never enabled, which skipped the block above.
    frameLists_.Remove(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->StopAllCoroutines();
    if (component->awoken_) GuardedHook(component, "OnDestroy", [&] { component->OnDestroy(); });
    auto& list = owner->components_;
    // Looked up after the hooks, because OnDisable or OnDestroy may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    // Taken off the list before its destructor runs, so the owner no longer shows a half-destroyed
    // component.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
    doomed->Life()->object = nullptr;
}

void Engine::ProcessDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // Moves those still waiting to the front and the due ones to the back. The tolerance absorbs
    // rounding in summed frame times: due at 2.0, it counts as reached at 1.9999995.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [this](const DelayedDestroy& d) { return d.due > time_.time + 1e-6; });
    std::vector<DelayedDestroy> ready(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : ready)
        if (Object* object = d.object.get()) RequestDestroy(object, 0);
}

void Engine::ProcessDestroys() {
    // Repeats because OnDestroy may request more destroys, which then go in this same frame. The
    // batch holds Refs since destroying a parent also frees a child queued beside it.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.reserve(destroyQueue_.size());
        for (Object* object : destroyQueue_) batch.emplace_back(object);
        destroyQueue_.clear();
        for (auto& ref : batch)
            if (Object* object = ref.get()) DestroyNow(object);
    }
}

void Engine::Frame(double realDeltaSeconds) {
    Engine* saved = currentEngine;
    currentEngine = this;
    TimeState& t = time_;
    ++t.frameCount;
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    t.realDeltaSeconds = realDeltaSeconds;
    t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    t.unscaledTime += realDeltaSeconds;
    t.realtimeSinceStartup += realDeltaSeconds;
    // The cap comes before the scale: a real 0.5 s with a maximum of 0.1 and a scale of 2 gives
    // 0.2. Any hold stops game time, while the unscaled clocks still take the full 0.5.
    double scaled = std::min(realDeltaSeconds, static_cast<double>(t.maximumDeltaTime)) * (t.holds.Any() ? 0.0f : t.timeScale);
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    ForEachSystem([&](EngineSystem* system) { system->BeforeFrame(); });

    t.fixedAccumulator += scaled;
    const double step = t.fixedDeltaTime;
    // Runs as many whole steps as fit and carries the rest over: 0.05 s with a step of 0.02 gives
    // two steps and leaves 0.01. The tolerance keeps rounding from delaying a step by a frame.
    while (t.fixedAccumulator + 1e-9 >= step) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        // A component joins the fixed steps once it has started.
        frameLists_.Run(FrameLists::kFixed, [](Component* c) {
            if (c->started_) GuardedHook(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        });
        ForEachSystem([&](EngineSystem* system) { system->FixedStep(t.fixedDeltaTime); });
        routines_->RunFixedStepWaits();
        t.inFixedStep = false;
    }

    frameLists_.RunStarts([](Component* c) {
        // An earlier Start in this pass may have disabled or destroyed this one. A component
        // already started is skipped, so Start runs once however often it is enabled again.
        if (c->started_ || !c->isActiveAndEnabled() || c->IsDestroyRequested()) return;
        c->started_ = true;
        GuardedHook(c, "Start", [c] { c->Start(); });
    });
    frameLists_.Run(FrameLists::kUpdate, [](Component* c) {
        // One enabled during this pass has not started yet; its updates wait until a later frame
        // has run its Start.
        if (c->started_) GuardedHook(c, "Update", [c] { c->Update(); });
    });
    routines_->RunFrameWaits();
    invokes_->Run();
    ProcessDelayedDestroys();
    ForEachSystem([&](EngineSystem* system) { system->AfterUpdate(); });
    if (preferences_ && !toldProgressNotSaved_ && !preferences_->SaveProblem().empty()) {
        // Set before the attempt, so a toast that fails is not tried again every frame.
        toldProgressNotSaved_ = true;
        try {
            ToastBridge::Current().Show(kProgressNotSavedText);
        } catch (const std::exception& error) {
            Logger::Error(std::string("Could not show that progress cannot be saved: ") + error.what());
        }
    }
    frameLists_.Run(FrameLists::kLate, [](Component* c) {
        if (c->started_) GuardedHook(c, "LateUpdate", [c] { c->LateUpdate(); });
    });
    ForEachSystem([&](EngineSystem* system) { system->Render(); });
    routines_->RunEndOfFrameWaits();
    // Comes after LateUpdate and Render, so objects whose destroy was requested this frame are
    // still in memory for both.
    ProcessDestroys();
    scenes_->ActivateReadyLoads();
    // If no engine was current before, this one stays current.
    currentEngine = saved ? saved : this;
}

void Engine::RunFrames(int count, double realDeltaSeconds) {
    // The frame in which Quit is called still runs to its end; the next one does not begin.
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(realDeltaSeconds);
}

void Engine::SendToActiveComponents(const char* hook, const std::function<void(Component*)>& send) {
    // Collected first: a handler may create or destroy objects.
    std::vector<Ref<Component>> targets;
    // Inactive objects are passed over, but a disabled component of an active object is included.
    ForEachObject(
        [&](GameObject* object) {
            for (auto& c : object->components()) targets.emplace_back(c.get());
            return true;
        },
        false);
    for (auto& ref : targets)
        if (Component* c = ref.get()) GuardedHook(c, hook, [&] { send(c); });
}

void Engine::Pause(bool paused) {
    if (paused && preferences_) preferences_->Save();
    SendToActiveComponents("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the hooks, so a handler that calls Quit again returns at once.
    quitRequested_ = true;
    SendToActiveComponents("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
