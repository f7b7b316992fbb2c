/*
 * Turns registered recipes into loaded scenes in two stages. LoadSceneAsync queues a PendingLoad
 * and, if the recipe has a prepare step, hands that step to a single worker thread.
 * ActivateReadyLoads later takes loads from the front of the queue, builds each scene on the
 * calling thread and raises its events. The two threads meet in a shared PreparationResult with
 * its own mutex, while mutex_ guards the job queue and the stop flag. Loads activate in the order
 * they were requested.
 */
#include "core/scene/scene_manager.h"

#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace engine {

// Shared by the worker's job and the PendingLoad, so a preparation that outlasts the patience
// still writes into live memory after its load was dropped. The worker stores the outcome under
// the mutex; fraction is atomic so that progress can be read without it.
struct PreparationResult {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    bool failed = false;
    std::string error;  // what the preparation threw
    SceneRecipe::Prepared prepared;
    std::atomic<float> fraction{0.0f};  // the worker's last report, 0..1
};

namespace {

// The text of whatever a recipe threw.
std::string Describe(std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

// The kept-alive scene takes handle 1 and stays outside loaded_, so UnloadAll and sceneCount pass
// it by. The first empty scene gets handle 2.
SceneSystem::SceneSystem(Engine& engine) : engine_(engine), ddol_(NewScene("DontDestroyOnLoad")) { OpenEmptyScene(); }

SceneSystem::~SceneSystem() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // Jobs still queued are dropped, but a job already running is waited for.
    if (worker_.joinable()) worker_.join();
}

std::unique_ptr<Scene> SceneSystem::NewScene(std::string name) {
    return std::make_unique<Scene>(std::move(name), nextHandle_++);
}

// Registering a name again replaces its recipe; loads already queued keep their own copy of the
// old one.
void SceneSystem::Register(std::string name, SceneRecipe recipe) { registry_[std::move(name)] = std::move(recipe); }

bool SceneSystem::IsRegistered(std::string_view name) const { return registry_.find(name) != registry_.end(); }

Scene* SceneSystem::creationScene() { return building_ ? building_ : active_; }

bool SceneSystem::SetActiveScene(Scene* scene) {
    for (auto& loaded : loaded_)
        if (loaded.get() == scene) {
            active_ = scene;
            return true;
        }
    return false;
}

Scene* SceneSystem::GetSceneByName(std::string_view name) const {
    for (auto& loaded : loaded_)
        if (loaded->name() == name) return loaded.get();
    return nullptr;
}

std::vector<Scene*> SceneSystem::AllScenes() const {
    std::vector<Scene*> all;
    all.reserve(loaded_.size() + 1);
    for (auto& loaded : loaded_) all.push_back(loaded.get());
    all.push_back(ddol_.get());
    return all;
}

void SceneSystem::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so further loads can be queued during a slow preparation.
        job();
    }
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    auto found = registry_.find(name);
    if (found == registry_.end()) {
        Logger::Error("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered");
        return operation;  // never completes
    }
    auto result = std::make_shared<PreparationResult>();
    PendingLoad load{std::string(name), mode, false, found->second, operation, result};
    if (load.recipe.prepare) {
        auto prepare = load.recipe.prepare;
        std::lock_guard lock(mutex_);
        // The worker starts with the first load that has something to prepare. Later loads reuse
        // it, so preparations run one at a time.
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
        // The job holds its own copies of the prepare step and the result pointer and touches
        // neither this system nor the PendingLoad.
        jobs_.push_back([prepare, result] {
            auto report = [&result](float fraction) { result->fraction = std::clamp(fraction, 0.0f, 1.0f); };
            SceneRecipe::Prepared prepared;
            // An exception leaving the thread would terminate the program, so it is caught here
            // and passed on as text.
            std::exception_ptr thrown;
            try {
                prepared = prepare(report);
            } catch (...) {
                thrown = std::current_exception();
            }
            {
                std::lock_guard resultLock(result->mutex);
                result->prepared = std::move(prepared);
                result->failed = thrown != nullptr;
                if (thrown) result->error = Describe(thrown);
                result->done = true;
            }
            result->ready.notify_all();
        });
        wake_.notify_one();
    } else {
        result->done = true;
    }
    pending_.push_back(std::move(load));
    return operation;
}

void SceneSystem::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto operation = LoadSceneAsync(name, mode);
    // The new entry is recognised by its operation. An unregistered name queued nothing, so then
    // no load matches.
    for (auto& load : pending_)
        if (load.operation == operation) load.blocking = true;
}

bool SceneSystem::IsPreparing() const {
    for (const auto& load : pending_) {
        std::lock_guard lock(load.result->mutex);
        if (!load.result->done) return true;
    }
    return false;
}

void SceneSystem::PublishProgress() {
    // Preparation fills the first nine tenths of the progress: a reported 0.5 shows as 0.45.
    for (auto& load : pending_) load.operation->SetProgress(0.9f * load.result->fraction.load());
}

SceneSystem::Readiness SceneSystem::AwaitPreparation(PendingLoad& load) {
    PreparationResult& result = *load.result;
    const bool wait = load.blocking || engine_.options().headless || waitForPreparations_;
    std::unique_lock lock(result.mutex);
    if (wait) result.ready.wait_for(lock, preparationPatience_, [&] { return result.done; });
    if (!result.done && !wait) return Readiness::Preparing;
    // A result that is not done here means the wait ran out, since a load that is not waited for
    // has already returned. The text is copied while the lock is held.
    std::string error = !result.done ? "the preparation did not finish within " +
                                           std::to_string(preparationPatience_.count()) + " ms"
                                     : result.failed ? result.error : std::string();
    lock.unlock();
    if (error.empty()) return Readiness::Ready;
    Fail(load, "preparing", error);
    return Readiness::Failed;
}

void SceneSystem::ActivateReadyLoads() {
    if (!engine_.options().headless) PublishProgress();
    while (!pending_.empty()) {
        PendingLoad& load = pending_.front();
        const Readiness readiness = AwaitPreparation(load);
        if (readiness == Readiness::Preparing) return;  // later loads wait their turn
        if (readiness == Readiness::Failed) {
            pending_.pop_front();
            continue;
        }
        load.operation->SetProgress(0.9f);
        // A load held back by allowSceneActivation stays at the front with progress 0.9 and keeps
        // the loads behind it waiting too. A blocking load ignores the flag.
        if (!load.operation->allowSceneActivation && !load.blocking) return;
        // Taken out of the queue before activation, so loads requested by the build or by event
        // handlers join pending_ on their own and are looked at by this same loop.
        PendingLoad ready = std::move(load);
        pending_.pop_front();
        Activate(ready);
    }
}

void SceneSystem::Activate(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) UnloadAll();
    loaded_.push_back(NewScene(load.name));
    Scene* scene = loaded_.back().get();
    if (load.mode == LoadSceneMode::Single || !active_) active_ = scene;
    Scene* previousBuilding = building_;
    // While this is set, creationScene sends new objects to the new scene, even if another one is
    // active.
    building_ = scene;
    sceneBuilding.Invoke(load.name);
    std::exception_ptr thrown;
    try {
        if (load.recipe.build) load.recipe.build(*scene, load.result->prepared);
    } catch (...) {
        thrown = std::current_exception();
    }
    building_ = previousBuilding;
    load.result->prepared.reset();
    if (thrown) {
        // Nothing half-built stays: what the build made goes with its scene.
        UnloadScene(scene);
        if (loaded_.empty()) OpenEmptyScene();
        Fail(load, "building", Describe(thrown));
        return;
    }
    load.operation->Finish();
    sceneLoaded.Invoke(scene);
    load.operation->completed.Invoke(load.operation.get());
}

void SceneSystem::Fail(PendingLoad& load, const char* stage, const std::string& error) {
    Logger::Error("Scene '" + load.name + "' failed to load while " + stage + ": " + error);
    load.operation->Fail(error);
}

Scene* SceneSystem::OpenEmptyScene() {
    loaded_.push_back(NewScene("Untitled"));
    active_ = loaded_.back().get();
    return active_;
}

void SceneSystem::UnloadScene(Scene* scene) {
    // The objects go first, while their scene still exists; erasing the entry below frees the
    // Scene itself.
    engine_.DestroySceneObjects(scene);
    scene->loaded_ = false;
    std::erase_if(loaded_, [scene](const auto& loaded) { return loaded.get() == scene; });
    // The oldest remaining scene takes over from an active one that goes.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneSystem::UnloadAll() {
    while (!loaded_.empty()) UnloadScene(loaded_.back().get());
    active_ = nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Engine::Current().scenes().LoadSceneAsync(name, mode);
}
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Engine::Current().scenes().LoadScene(name, mode);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().scenes().activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Current().scenes().SetActiveScene(scene); }
int SceneManager::sceneCount() { return Engine::Current().scenes().sceneCount(); }
Scene* SceneManager::GetSceneAt(int index) { return Engine::Current().scenes().GetSceneAt(index); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return Engine::Current().scenes().GetSceneByName(name); }

}  // namespace engine
