/*
 * Checks scene loading from request to activation. A recipe pairs an optional preparation, which
 * runs on a worker thread, with a builder that creates the objects, and the returned operation
 * reports progress, completion or failure as frames are run. The fixture tests cover replacing,
 * additive, held and unknown loads, and a parameterised test covers failure in either step and
 * either mode. The remaining tests make engines of their own to check threading, frame timing and
 * the time limit on preparation.
 */
#include "core/system/logger.h"
#include "core/scene/scene_manager.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

using testing::EngineTest;

// Registers a scene whose builder makes one root object named after the scene.
void RegisterSimple(const std::string& name) {
    // The null first member means that there is nothing to prepare. The name is captured by copy
    // because the builder runs during a later frame, when the caller's string may be gone.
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
    // A Ref turns false once its object is destroyed, which lets the test check the old root after
    // the load without touching a dangling pointer.
    Ref<GameObject> first(GameObject::Find("First root"));
    ASSERT_TRUE(first);
    auto* kept = Make("kept");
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
    // The cap of 100 frames makes a load that hangs fail at the assertion below instead of
    // blocking the run.
    for (int i = 0; i < 100 && !operation->isDone(); ++i) Frames(1);
    ASSERT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("Level root"), nullptr);
    EXPECT_NE(GameObject::Find("offroad1 root"), nullptr);
    // An additive load leaves the active scene as it was, so the new scene has to be fetched by
    // name.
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
    // Has to be cleared before the next frame runs, because activation happens inside a frame and
    // could otherwise be over already.
    operation->allowSceneActivation = false;
    // The worker may be slow to get going on a busy machine; wait for it, then hold a while.
    for (int i = 0; i < 2000 && operation->progress() < 0.9f; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(50);
    // A finished preparation counts for 0.9 and the rest comes with activation, so the held load
    // rests here although the recipe itself reported no more than 0.5.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    operation->allowSceneActivation = true;
    // With the preparation finished long ago, a single frame is enough to build the scene and
    // complete the operation.
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST_F(SceneTest, UnknownSceneNeverCompletesAndIsLogged) {
    LogCapture capture;
    auto operation = SceneManager::LoadSceneAsync("Nowhere");
    Frames(30);
    // The operation is still a valid object for an unknown name, so code that waits for isDone()
    // alone would wait for ever.
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

TEST(SceneLoadingThreads, PreparationRunsOffTheMainThread) {
    Engine engine;
    // Atomic because the worker writes it while the main thread owns it and reads it later.
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    engine.scenes().Register("Heavy", SceneRecipe{[&](const std::function<void(float)>& report) {
                                                      onWorker = std::this_thread::get_id() != mainThread;
                                                      for (int i = 1; i <= 10; ++i) report(i / 10.0f);
                                                      return std::make_shared<int>(42);
                                                  },
                                                  [](Scene&, const SceneRecipe::Prepared& prepared) {
                                                      // The prepared value arrives without its static
                                                      // type, so the cast must name the type that the
                                                      // preparation returned, here int. The 42 made on the
                                                      // worker ends up in the name "value 42", which
                                                      // proves that it reached the builder.
                                                      GameObject::Create("value " +
                                                                         std::to_string(*std::static_pointer_cast<int>(prepared)));
                                                  }});
    auto operation = SceneManager::LoadSceneAsync("Heavy");
    for (int i = 0; i < 1000 && !operation->isDone(); ++i) {
        engine.Frame(1.0 / 60.0);
        // The pause gives the worker real time to finish, since the simulated 1/60 second steps
        // take far less than that on the clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation->isDone());
    EXPECT_TRUE(onWorker);
    EXPECT_NE(GameObject::Find("value 42"), nullptr);
}

// A load that fails, by where it throws and how it loads.
struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold nothing
    // but letters, digits and underscores, as GoogleTest requires.
    const char* name;
    bool buildThrows;  // else the preparation throws
    LoadSceneMode mode;
};

class SceneFailureThreads : public EngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SceneFailureThreads, TheLoadEndsFailedLoggedOnceWithNothingHalfBuiltLeft) {
    const FailureCase& c = GetParam();
    const std::string problem = "broken.json: terrain.cellSize: must be between 0.1 and 100, is 500";
    RegisterSimple("Level");
    SceneManager::LoadScene("Level");
    Frames(1);
    engine().scenes().Register(
        "Broken", SceneRecipe{[&](const std::function<void(float)>&) -> SceneRecipe::Prepared {
                                  if (!c.buildThrows) throw std::runtime_error(problem);
                                  return nullptr;
                              },
                              [&](Scene&, const SceneRecipe::Prepared&) {
                                  // The inner call is evaluated first, so a root with a child is
                                  // standing when the exception is thrown, and the clean-up has to
                                  // remove both.
                                  Make("half", Make("half root")->transform());
                                  throw std::runtime_error(problem);
                              }});
    // Taken after "Level" is loaded, so the count includes that scene's root.
    const size_t objectsBefore = engine().objectCount();

    LogCapture capture;
    auto operation = SceneManager::LoadSceneAsync("Broken", c.mode);
    Frames(3);
    EXPECT_TRUE(operation->isFailed());
    // Failed and done exclude each other: a caller that waits for the end of a load has to check
    // both.
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(operation->error(), problem);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene 'Broken' failed to load while " +
                                                      std::string(c.buildThrows ? "building: " : "preparing: ") + problem));
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(GameObject::Find("half root"), nullptr);
    EXPECT_EQ(GameObject::Find("half"), nullptr);

    // Only a replacing build gets as far as unloading what was showing.
    const bool replaced = c.buildThrows && c.mode == LoadSceneMode::Single;
    EXPECT_EQ(GameObject::Find("Level root") != nullptr, !replaced);
    EXPECT_EQ(engine().objectCount(), replaced ? objectsBefore - 1 : objectsBefore);
    // Even after a failed replacing load some scene must be active. The check is an ASSERT because
    // the pointer is dereferenced right below.
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), replaced ? "Untitled" : "Level");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), replaced ? 0 : 1);

    // The engine goes on loading.
    SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_NE(GameObject::Find("Level root"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SceneFailureThreads,
    ::testing::Values(FailureCase{"PreparationReplacing", false, LoadSceneMode::Single},
                      FailureCase{"PreparationAdditive", false, LoadSceneMode::Additive},
                      FailureCase{"BuildReplacing", true, LoadSceneMode::Single},
                      FailureCase{"BuildAdditive", true, LoadSceneMode::Additive}),
    [](const auto& test) { return std::string(test.param.name); });

// Headless, the end of the frame that asks for a load waits for its preparation: a slow
// worker changes nothing a frame can see.
TEST(SceneActivationThreads, HeadlessActivationFrameDoesNotDependOnThePreparationsPace) {
    struct Seen {
        float progressAfterFirstFrame;
        bool doneWhileHeld;
        // Stays -1 if the scene did not activate within the frames allowed.
        int64_t activationFrame;
    };
    // Runs one complete load in an engine of its own. The comparison of activation frames below
    // relies on both runs counting their frames from the same start.
    auto run = [](int prepareMilliseconds) {
        Engine engine;
        engine.scenes().Register("Slow", SceneRecipe{[prepareMilliseconds](const std::function<void(float)>& report) {
                                                         report(0.5f);
                                                         std::this_thread::sleep_for(
                                                             std::chrono::milliseconds(prepareMilliseconds));
                                                         return SceneRecipe::Prepared{};
                                                     },
                                                     [](Scene&, const SceneRecipe::Prepared&) { GameObject::Create("slow"); }});
        engine.RunFrames(3);
        auto operation = SceneManager::LoadSceneAsync("Slow");
        operation->allowSceneActivation = false;
        engine.Frame(1.0 / 60.0);
        // Read straight after one frame, before the others can hide a late preparation.
        Seen seen{operation->progress(), false, -1};
        engine.RunFrames(5);
        seen.doneWhileHeld = operation->isDone();
        operation->allowSceneActivation = true;
        for (int frame = 0; frame < 5 && !operation->isDone(); ++frame) engine.Frame(1.0 / 60.0);
        if (operation->isDone() && GameObject::Find("slow")) seen.activationFrame = Time::frameCount();
        return seen;
    };
    const Seen quick = run(0);
    // 200 ms is many times the length of a frame, so reaching 0.9 after one frame shows that the
    // frame waited for the worker.
    const Seen slow = run(200);
    EXPECT_FLOAT_EQ(quick.progressAfterFirstFrame, 0.9f);
    EXPECT_FLOAT_EQ(slow.progressAfterFirstFrame, 0.9f);
    EXPECT_FALSE(quick.doneWhileHeld);
    EXPECT_FALSE(slow.doneWhileHeld);
    // Without this check, two runs that both failed to activate would compare equal at -1 and
    // pass.
    EXPECT_NE(quick.activationFrame, -1);
    EXPECT_EQ(slow.activationFrame, quick.activationFrame);
}

TEST(SceneActivationThreads, APreparationOutlastingThePatienceFailsTheLoad) {
    Engine engine;
    // The preparation sleeps for 300 ms, well past this limit of 20 ms, so the waiting frame gives
    // up and fails the load. The limit reappears in the error text.
    engine.scenes().SetPreparationPatience(std::chrono::milliseconds(20));
    engine.scenes().Register("Stuck", SceneRecipe{[](const std::function<void(float)>&) {
                                                      std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                                      return SceneRecipe::Prepared{};
                                                  },
                                                  [](Scene&, const SceneRecipe::Prepared&) { GameObject::Create("stuck"); }});
    LogCapture capture;
    auto operation = SceneManager::LoadSceneAsync("Stuck");
    engine.RunFrames(2);
    EXPECT_TRUE(operation->isFailed());
    EXPECT_EQ(operation->error(), "the preparation did not finish within 20 ms");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(GameObject::Find("stuck"), nullptr);
}

}  // namespace
}  // namespace engine
