/*
 * Checks the loading screen, which lets a scene in once its preparation is done and a minimum
 * display time has passed. Scenes are registered as recipes whose build leaves a marker object, so
 * a test sees a switch by looking for that marker, and reads progress from the bar and label.
 * Frames moves the clock by a sixtieth of a second unless told otherwise, so the usual display
 * time of 5 s is 300 frames. Further tests restart, shorten or stop that clock, make the
 * preparation throw, or hold it on a gate until the time has run out.
 */
#include "frontend/scene_loader.h"

#include "core/system/logger.h"
#include "core/scene/scene_manager.h"
#include "core/flow/time.h"
#include "tests/support/engine_fixture.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::SceneManager;
using engine::SceneRecipe;
using engine::Time;

using Prepare = std::function<SceneRecipe::Prepared(const std::function<void(float)>&)>;

// A scene whose build makes one root object named after it; without `prepare` it is ready at once.
void RegisterScene(const std::string& name, Prepare prepare = nullptr) {
    // The name is captured by value because the recipe is kept and its build runs later, when this
    // function's arguments are gone.
    engine::Engine::Current().scenes().Register(
        name, SceneRecipe{std::move(prepare),
                          [name](engine::Scene&, const SceneRecipe::Prepared&) { GameObject::Create(name + " root"); }});
}

// Also works for the running scene: SetUp makes an object called "level root", so SceneIn("level")
// tells whether that scene is still there.
bool SceneIn(const std::string& name) { return GameObject::Find(name + " root") != nullptr; }

// The number a loading label shows, -1 when the label has another form.
int ShownPercent(const std::string& label, const std::string& prefix) {
    // The two extra characters are at least one digit and the percent sign. For "LOADING...
    // 25%" the part between the prefix and the sign is "25".
    if (label.rfind(prefix, 0) != 0 || label.size() < prefix.size() + 2 || label.back() != '%') return -1;
    return std::stoi(label.substr(prefix.size(), label.size() - prefix.size() - 1));
}

class SceneLoaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScene("MainMenu");
        RegisterScene("offroad2");
        Make("level root");  // the running scene
    }

    // The loading panel as a scene holds it: hidden, with its bar and percentage label.
    SceneLoader* MakeLoadingPanel(bool executeInStart) {
        panel = Make("LoadingPanel");
        // Hidden before the loader is added, so that its start work and its clock wait until the
        // test has filled in the fields and shows the panel.
        panel->SetActive(false);
        auto* loader = panel->AddComponent<SceneLoader>();
        bar = Make("Bar", panel->transform())->AddComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        bar->SetFillAmount(0);
        label = Make("Value", panel->transform())->AddComponent<engine::Text>();
        // A marker value: a test that still finds "unset" later knows that the loader never wrote
        // to the label.
        label->text = "unset";
        loader->loadingBar_I = bar;
        loader->loadingValue_T = label;
        loader->executeInStart = executeInStart;
        return loader;
    }
    // The caller's pattern: name the scene, then show the panel.
    SceneLoader* ShowLoadingPanelFor(const std::string& sceneName) {
        SceneLoader* loader = MakeLoadingPanel(true);
        // With executeInStart on, the loader begins loading when it starts and uses the name it
        // finds here, so the name has to be set before the panel is shown.
        loader->sceneName_s = sceneName;
        panel->SetActive(true);
        return loader;
    }

    // Held as Ref and not as plain pointers because a replacing load destroys the panel with its
    // scene, and a Ref can be tested for that afterwards.
    Ref<GameObject> panel;
    Ref<engine::Image> bar;
    Ref<engine::Text> label;
};

// One way of calling LoadScene with the label prefix it should give. `additive` picks the expected
// ending: the level stays and the panel hides, or the level goes and takes the loader with it.
struct LoadCase {
    const char* name;
    std::function<void(SceneLoader&)> load;
    const char* scene;
    const char* prefix;
    bool additive;
};

class SceneLoaderModeTest : public SceneLoaderTest, public ::testing::WithParamInterface<LoadCase> {};

// Quarter-second frames keep the clock exact, so every label can be named.
TEST_P(SceneLoaderModeTest, LabelAndBarShowTheElapsedShareAndTheLoadEndsAsItsModeSays) {
    const LoadCase& c = GetParam();
    SceneLoader* loader = MakeLoadingPanel(false);
    panel->SetActive(true);
    Ref<SceneLoader> alive(loader);
    c.load(*loader);
    // The frame counts add up: 1, 5, 10 and 15 frames of 0.25 s are 0.25, 1.25, 2.5 and 3.75 s,
    // which is 5, 25, 50 and 75 percent of 5 s.
    const struct {
        int frames;
        const char* percent;
        float fill;
    } steps[] = {{1, "5%", 0.05f}, {4, "25%", 0.25f}, {5, "50%", 0.5f}, {5, "75%", 0.75f}};
    for (const auto& step : steps) {
        Frames(step.frames, 0.25);
        EXPECT_EQ(label->text, std::string(c.prefix) + step.percent);
        EXPECT_NEAR(bar->fillAmount(), step.fill, 1e-5f);
    }
    Frames(4, 0.25);  // 4.75 s
    EXPECT_FALSE(SceneIn(c.scene));
    Frames(2, 0.25);  // let in at 5 s, noticed by the loader the frame after
    ASSERT_TRUE(SceneIn(c.scene));
    // A replacing load takes the level's marker away with the old scene, while an additive one
    // leaves it beside the new scene's marker.
    EXPECT_EQ(SceneIn("level"), c.additive);
    if (c.additive) {
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled") << "the level stays the active scene";
        ASSERT_TRUE(alive);
        EXPECT_FALSE(panel->activeSelf()) << "the asset loader hides itself";
    } else {
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
        EXPECT_FALSE(alive) << "the loading screen went with its scene";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SceneLoaderModeTest,
    ::testing::Values(
        LoadCase{"Replacing", [](SceneLoader& l) { l.LoadScene("MainMenu"); }, "MainMenu", "LOADING...     ", false},
        LoadCase{"ReplacingWithAMode", [](SceneLoader& l) { l.LoadScene("MainMenu", LoadSceneMode::Single); },
                 "MainMenu", "LOADING Assets...     ", false},
        LoadCase{"Additive", [](SceneLoader& l) { l.LoadScene("offroad2", LoadSceneMode::Additive); }, "offroad2",
                 "LOADING Assets...     ", true}),
    [](const auto& test) { return std::string(test.param.name); });

class SceneLoaderStartTest : public SceneLoaderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SceneLoaderStartTest, ShowingThePanelLoadsAfterTheMinimumDisplayTimeOnlyWithExecuteInStart) {
    const bool executeInStart = GetParam();
    SceneLoader* loader = MakeLoadingPanel(executeInStart);
    loader->sceneName_s = "MainMenu";
    panel->SetActive(true);
    // Preparation is instant; the bar follows the clock, not the load.
    for (int frames = 29; frames <= 290; frames += 29) {
        // Ten steps of 29 frames end at 290, or 4.83 s, still short of the display time. After the
        // first step the bar should stand at 29 / 300, about 0.097.
        Frames(29);
        ASSERT_FALSE(SceneIn("MainMenu")) << "frame " << frames;
        if (executeInStart) {
            EXPECT_NEAR(bar->fillAmount(), frames / 300.0f, 1e-3f) << "frame " << frames;
        }
    }
    // Five frames past the 300, which leaves room for the frames the switch itself takes.
    Frames(15);  // 305 frames
    EXPECT_EQ(SceneIn("MainMenu"), executeInStart);
    if (!executeInStart) {
        EXPECT_EQ(label->text, "unset");
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ExecuteInStart, SceneLoaderStartTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "On" : "Off"; });

TEST_F(SceneLoaderTest, StoppedGameTimeHoldsTheScreen) {
    Time::SetTimeScale(0);
    ShowLoadingPanelFor("MainMenu");
    // Ten seconds' worth of frames, twice the display time, so a loader that counted unscaled time
    // would have switched by now.
    Frames(600);
    EXPECT_FALSE(SceneIn("MainMenu"));
    EXPECT_EQ(label->text, "LOADING...     0%");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    Time::SetTimeScale(1);
    // Nothing was counted while time stood still, so the display time is waited out in full from
    // here.
    Frames(305);
    EXPECT_TRUE(SceneIn("MainMenu"));
}

TEST_F(SceneLoaderTest, ScreenWithoutAutoSwitchWaitsFullyLoadedForATap) {
    SceneLoader* loader = ShowLoadingPanelFor("MainMenu");
    // Set after the panel is shown but before a frame has run, so it is in place for the whole
    // load.
    loader->autoLoadNextSceneOnComplete = false;
    Frames(600);
    EXPECT_FALSE(SceneIn("MainMenu"));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    // 600 frames are 10 s, yet the counter reads the display time, so it is capped there and does
    // not run on.
    EXPECT_FLOAT_EQ(loader->sceneLoaderEnabledTime, loader->waitTimeToLoad);
    // A range because the last frame before the time runs out stands at 299 / 300, or 99.67
    // percent, so the label may read slightly under 100 while the bar is full.
    const int shown = ShownPercent(label->text, SceneLoader::kLoadingText);
    EXPECT_GE(shown, 98);
    EXPECT_LE(shown, 100);
    // The tap just turns the automatic switch back on. The load has long been ready, so the next
    // frame lets the scene in.
    loader->TapToContinue();
    EXPECT_TRUE(loader->autoLoadNextSceneOnComplete);
    Frames(1);
    EXPECT_TRUE(SceneIn("MainMenu"));
}

TEST_F(SceneLoaderTest, EnablingTheLoaderAgainRestartsItsDisplayTime) {
    SceneLoader* loader = ShowLoadingPanelFor("MainMenu");
    Frames(180);
    EXPECT_NEAR(loader->sceneLoaderEnabledTime, 3, 1e-3f);
    loader->SetEnabled(false);
    // The display clock stands still while the loader is disabled, but the load it began is kept
    // and goes on once the loader is enabled again.
    Frames(60);  // not counted while disabled
    EXPECT_NEAR(loader->sceneLoaderEnabledTime, 3, 1e-3f);
    loader->SetEnabled(true);
    EXPECT_FLOAT_EQ(loader->sceneLoaderEnabledTime, 0);
    // Had the clock gone on from 3 s, the scene would have come in after about 120 of these
    // frames. 290 frames are 4.83 s of the restarted time, and 15 more take it past 5 s.
    Frames(290);
    EXPECT_FALSE(SceneIn("MainMenu")) << "the running load waits out the restarted time";
    Frames(15);
    EXPECT_TRUE(SceneIn("MainMenu"));
}

TEST_F(SceneLoaderTest, ShowingTheHiddenPanelAgainRestartsItsDisplayTime) {
    // executeInStart is off, so no load is running and the display clock is tested alone: it
    // counts whenever the panel is shown.
    SceneLoader* loader = MakeLoadingPanel(false);
    panel->SetActive(true);
    Frames(120);
    EXPECT_NEAR(loader->sceneLoaderEnabledTime, 2, 1e-3f);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(loader->sceneLoaderEnabledTime, 0);
}

TEST_F(SceneLoaderTest, ShorterDisplayTimeEndsAWaitThatHasAlreadyRunOut) {
    SceneLoader* loader = ShowLoadingPanelFor("MainMenu");
    Frames(120);
    ASSERT_FALSE(SceneIn("MainMenu"));
    loader->waitTimeToLoad = 1;  // what the ad facade does after an app-open ad
    // 120 frames are 2 s, already more than the new limit of 1 s. One frame is enough because the
    // running wait reads the current limit and not the one it began with.
    Frames(1);
    EXPECT_TRUE(SceneIn("MainMenu"));
}

TEST_F(SceneLoaderTest, ZeroDisplayTimeSwitchesAtOnceWithAFullBar) {
    Time::SetTimeScale(0);  // the clock stands at exactly zero
    SceneLoader* loader = MakeLoadingPanel(false);
    // Zero elapsed time out of a zero display time would be 0 / 0 as a plain division, so this
    // case needs its own answer: a full bar and 100 percent.
    loader->waitTimeToLoad = 0;
    panel->SetActive(true);
    loader->LoadScene("offroad2", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(label->text, "LOADING Assets...     100%");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    Frames(1);  // the load is ready from the end of the first frame on
    EXPECT_TRUE(SceneIn("offroad2"));
}

TEST_F(SceneLoaderTest, LoaderWithoutBarOrLabelStillSwitches) {
    SceneLoader* loader = MakeLoadingPanel(false);
    // Just the loader's references are dropped. The fixture keeps its own to the same bar and
    // label, so the test can see below that they were left untouched.
    loader->loadingBar_I.reset();
    loader->loadingValue_T.reset();
    panel->SetActive(true);
    loader->sceneName_s = "MainMenu";  // set with the scene
    // Without an argument the loader takes the scene from sceneName_s.
    loader->LoadScene();
    Frames(290);
    EXPECT_EQ(label->text, "unset");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    Frames(20);
    EXPECT_TRUE(SceneIn("MainMenu"));
}

TEST_F(SceneLoaderTest, UnknownSceneKeepsTheScreenUpAndIsLogged) {
    engine::LogCapture capture;
    Ref<SceneLoader> loader(ShowLoadingPanelFor("offroad99"));
    Frames(600);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "offroad99"));
    ASSERT_TRUE(loader);
    // A load that cannot begin never switches, so the loader, the panel and the level are all
    // still there after twice the display time. The bar fills all the same, since it follows the
    // clock.
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(SceneIn("level"));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

// A failed load is handed to whoever listens; with nobody listening the screen gets out of the way.
class SceneLoaderFailureThreads : public SceneLoaderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SceneLoaderFailureThreads, AFailedLoadIsReportedWithItsErrorAndTheRunningSceneStays) {
    const bool listening = GetParam();
    const std::string problem = "broken.json: terrain.cellSize: must be between 0.1 and 100, is 500";
    // The return type has to be spelled out: a body that just throws would deduce void and not fit
    // the Prepare signature. The exception comes before any build, which is why the running scene
    // is left whole.
    RegisterScene("Broken", [problem](const std::function<void(float)>&) -> SceneRecipe::Prepared {
        throw std::runtime_error(problem);
    });
    engine::LogCapture capture;
    SceneLoader* loader = MakeLoadingPanel(true);
    std::vector<std::string> reports;
    if (listening)
        loader->loadFailed.AddListener(
            [&](const std::string& scene, const std::string& error) { reports.push_back(scene + " | " + error); });
    loader->sceneName_s = "Broken";
    panel->SetActive(true);
    // Three frames are far less than the display time, so a failure is reported without waiting it
    // out.
    Frames(3);
    EXPECT_EQ(label->text, SceneLoader::kFailedText + problem);
    EXPECT_TRUE(SceneIn("level"));
    // Exactly one error, so the failure is not logged a second time on its way to the listener or
    // the toast.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    if (listening) {
        // The listener gets the scene's name and the bare error; the kFailedText prefix belongs to
        // the label and the toast.
        EXPECT_EQ(reports, std::vector<std::string>{"Broken | " + problem});
        EXPECT_TRUE(panel->activeSelf()) << "the listener decides where the player goes";
    } else {
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Toast: " + SceneLoader::kFailedText + problem));
    }
}

INSTANTIATE_TEST_SUITE_P(Listener, SceneLoaderFailureThreads, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "WithAListener" : "WithoutOne"; });

// A scene whose preparation on the worker waits until the test opens it.
struct PreparationGate {
    // The mutex guards both flags. One condition variable serves both directions, worker waiting
    // for `open` and test waiting for `prepared`, so wake-ups go to all waiters and each wait
    // checks its own flag.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool prepared = false;

    void Open() {
        {
            // The lock ends with this block, before the notify, so a woken thread does not run
            // straight into a held mutex.
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    // Runs in place of a real preparation and blocks its thread until Open. The null result is
    // enough because the build made by RegisterScene ignores it.
    SceneRecipe::Prepared Prepare() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return open; });
        prepared = true;
        changed.notify_all();
        return nullptr;
    }
    // Blocks the calling thread until Prepare has passed the gate, so Open has to be called first
    // or this never returns.
    void WaitPrepared() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return prepared; });
    }
};

// openAfterFrames counts 60ths of a second: 60 opens the gate at 1 s, inside the 5 s display time,
// and 360 at 6 s, after it has run out.
struct SlowCase {
    const char* name;
    int openAfterFrames;
};

// The window's engine: frames go on while the worker prepares.
class SceneLoaderThreads : public SceneLoaderTest, public ::testing::WithParamInterface<SlowCase> {
protected:
    engine::EngineOptions Options() const override { return WindowOptions(); }
};

TEST_P(SceneLoaderThreads, SlowPreparationGatesTheSwitchAndTheLabelStaysBelowHundred) {
    const SlowCase& c = GetParam();
    auto gate = std::make_shared<PreparationGate>();
    // Its destructor runs on each way out of the test, including the early return of a failed
    // ASSERT. Opening a second time does no harm, as the flag is simply set again.
    struct Opener {
        std::shared_ptr<PreparationGate> gate;
        ~Opener() { gate->Open(); }  // never leave the worker waiting
    } opener{gate};
    // The recipe shares ownership of the gate, so the gate stays alive for the worker and the
    // registered scene even after this function's locals are gone.
    RegisterScene("GamePlay", [gate](const std::function<void(float)>&) { return gate->Prepare(); });
    SceneLoader* loader = ShowLoadingPanelFor("GamePlay");

    std::string lastBelowFull;
    int frame = 0;
    for (; frame < c.openAfterFrames; ++frame) {
        Frames(1);
        // Keeps the label of the last frame before the display time ran out. In the six-second
        // case the remaining frames leave it alone, so it can be compared with what the label
        // shows then.
        if (loader->sceneLoaderEnabledTime < loader->waitTimeToLoad) lastBelowFull = label->text;
    }
    ASSERT_FALSE(SceneIn("GamePlay"));
    gate->Open();
    // Returns as the preparation finishes, which may be slightly before the engine has its result.
    // Both paths below therefore allow some real time, one with a short sleep and the other by
    // polling.
    gate->WaitPrepared();
    if (c.openAfterFrames < 300) {
        // Ready well before the display time runs out: the clock decides.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // 60 frames have run by now, so 230 more bring the total to 290, just short of the display
        // time.
        Frames(290 - frame);
        EXPECT_FALSE(SceneIn("GamePlay"));
        EXPECT_NEAR(bar->fillAmount(), 290 / 300.0f, 1e-3f);
        Frames(15);
        EXPECT_TRUE(SceneIn("GamePlay"));
        return;
    }
    // The display time ran out while preparing: full bar, label held at its last value.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(label->text, lastBelowFull);
    // The label must not claim 100 percent while the scene is still being prepared, yet it should
    // have come close, to 95 or more.
    EXPECT_LT(ShownPercent(lastBelowFull, SceneLoader::kLoadingText), 100);
    EXPECT_GE(ShownPercent(lastBelowFull, SceneLoader::kLoadingText), 95);
    // Frames move the game clock without waiting for the worker, so the 1 ms sleeps give it real
    // time. The limit of 5000 rounds turns a load that never arrives into a failed check and not a
    // hang.
    for (int i = 0; i < 5000 && !SceneIn("GamePlay"); ++i) {
        Frames(1);
        if (!SceneIn("GamePlay")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(SceneIn("GamePlay")) << "switches as soon as the load is ready";
}

INSTANTIATE_TEST_SUITE_P(Preparation, SceneLoaderThreads,
                         ::testing::Values(SlowCase{"ReadyAfterOneSecond", 60}, SlowCase{"ReadyAfterSixSeconds", 360}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
