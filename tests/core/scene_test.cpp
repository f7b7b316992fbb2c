/*
 * Checks loading scenes through registered recipes, whose optional preparation runs on a worker
 * and whose builder creates the objects when the scene activates. The tests request a load, run
 * frames and then look at the operation, the scene list and the objects found by name. They cover
 * replacing and additive loads, activation held back by the caller, an unregistered name, and the
 * handover of a prepared value between threads.
 */
#include "core/logger.h"
#include "core/scene_manager.h"
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

using testing::EngineTest;

// Registers a scene whose builder makes one root object named after the scene.
void RegisterSimple(const std::string& name) {
    // Without a preparation the recipe consists of its builder alone. The lambda keeps its own
    // copy of the name, since it is called after this function has returned.
    Engine::Current().scenes().Register(name, SceneRecipe{nullptr, [name](Scene&, const SceneRecipe::Prepared&) {
                                                              GameObject::Create(name + " root");
                                                          }});
}

class SceneTest : public EngineTest {};

TEST_F(SceneTest, ReplacingLoadDestroysWhatIsNotKeptAlive) {
    RegisterSimple("First");
    RegisterSimple("Second");
    SceneManager::LoadScene("First");
    Frames(1);
    // Held through a Ref so that the test can ask later whether the object still exists; a raw
    // pointer could not tell.
    Ref<GameObject> first(GameObject::Find("First root"));
    ASSERT_TRUE(first);
    auto* kept = Make("kept");
    // Marks the object to outlive the replacing load, in contrast to "First root", which must go.
    engine().DontDestroyOnLoad(kept);

    auto operation = SceneManager::LoadSceneAsync("Second");
    Frames(3);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("Second root"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheCurrentScene) {
    RegisterSimple("Level");
    RegisterSimple("offroad1");
    SceneManager::LoadScene("Level");
    Frames(1);
    auto operation = SceneManager::LoadSceneAsync("offroad1", LoadSceneMode::Additive);
    // Stops after 100 frames at the latest, so a stuck load ends in a failed assertion.
    for (int i = 0; i < 100 && !operation->isDone(); ++i) Frames(1);
    ASSERT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("Level root"), nullptr);
    EXPECT_NE(GameObject::Find("offroad1 root"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(SceneManager::GetSceneByName("offroad1")->rootCount(), 1);
}

TEST_F(SceneTest, HeldActivationStaysAtNinetyPercentUntilAllowed) {
    engine().scenes().Register("Menu", SceneRecipe{[](const std::function<void(float)>& report) {
                                                       report(0.5f);
                                                       return SceneRecipe::Prepared{};
                                                   },
                                                   [](Scene&, const SceneRecipe::Prepared&) { GameObject::Create("menu"); }});
    auto operation = SceneManager::LoadSceneAsync("Menu");
    // Set before any frame runs, as the scene could otherwise activate in the first one.
    operation->allowSceneActivation = false;
    // The worker may be slow to get going on a busy machine; wait for it, then hold a while.
    for (int i = 0; i < 2000 && operation->progress() < 0.9f; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(50);
    // Preparation fills progress up to 0.9, and the last tenth is added by activation, which is
    // still held back.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST_F(SceneTest, UnknownSceneNeverCompletesAndIsLogged) {
    LogCapture capture;
    auto operation = SceneManager::LoadSceneAsync("Nowhere");
    Frames(30);
    // An unknown name gives an operation that stays unfinished and an error in the log, not a null
    // result.
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

TEST(SceneLoadingThreads, PreparationRunsOffTheMainThread) {
    Engine engine;
    // Written on the worker and read on the main thread, hence atomic.
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    engine.scenes().Register("Heavy", SceneRecipe{[&](const std::function<void(float)>& report) {
                                                      onWorker = std::this_thread::get_id() != mainThread;
                                                      for (int i = 1; i <= 10; ++i) report(i / 10.0f);
                                                      return std::make_shared<int>(42);
                                                  },
                                                  [](Scene&, const SceneRecipe::Prepared& prepared) {
                                                      // The cast has to match the int that the preparation
                                                      // allocated, because the shared pointer no longer
                                                      // carries its type. Finding "value 42" later
                                                      // confirms that the same value came through.
                                                      GameObject::Create("value " +
                                                                         std::to_string(*std::static_pointer_cast<int>(prepared)));
                                                  }});
    auto operation = SceneManager::LoadSceneAsync("Heavy");
    for (int i = 0; i < 1000 && !operation->isDone(); ++i) {
        engine.Frame(1.0 / 60.0);
        // Real time must pass for the worker to get on, as the frame step is merely a number
        // handed to the engine.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation->isDone());
    EXPECT_TRUE(onWorker);
    EXPECT_NE(GameObject::Find("value 42"), nullptr);
}

}  // namespace
}  // namespace engine
