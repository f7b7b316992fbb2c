/*
 * Runs the start scene's consent flow on an engine with a throwaway data folder. A first launch
 * stops game time and shows the panel until an answer is stored; a later launch on the same folder
 * goes on to the menu without asking. Launch builds the scene by hand and leaves its component and
 * panel in the fixture, and the tests then answer and run frames. The stored answer stays with the
 * folder, so a case that needs a first launch has to start from an empty one.
 */
#include "ads/set_user_access_value_for_ad_networkds.h"

#include "core/system/logger.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "core/system/screen.h"
#include "core/flow/time.h"
#include "frontend/scene_loader.h"
#include "progress/preference_keys.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Time;

// The start scene's consent panel and loading screen, in an engine on a data folder that
// outlives it, so a second launch sees what the first stored.
class ConsentPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dataDir = std::filesystem::temp_directory_path() / ("consent-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    void Launch(bool withDispatcher = true) {
        // Released before the new engine is made: assigning alone would build the second engine
        // while the first was still alive on the same folder.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dataDir));
        // The menu is reduced to one named object, and MenuIn takes finding that name as proof
        // that the load happened.
        engine->scenes().Register("MainMenu", engine::SceneRecipe{nullptr, [](engine::Scene&, const auto&) {
                                                                     GameObject::Create("menu root");
                                                                 }});
        if (withDispatcher) GameObject::Create("Dispatcher")->AddComponent<engine::MainThreadDispatcher>();
        GameObject* loading = GameObject::Create("LoadingPanel");
        auto* loader = loading->AddComponent<SceneLoader>();
        loader->sceneName_s = "MainMenu";
        // The tests look for the menu after 70 frames of 1/60 s, about 1.17 s, which is just past
        // this wait of 1.
        loader->waitTimeToLoad = 1;
        GameObject* holder = GameObject::Create("Consent");
        // Kept inactive while its fields are filled in, so the component first wakes with its
        // panel and loader already set.
        holder->SetActive(false);
        consent = holder->AddComponent<SetUserAccessValueForAdNetworkds>();
        panel = GameObject::Create("ConsentPanel");
        panel->SetActive(false);
        consent->consentPanelToEnable = panel;
        consent->sceneLoader = loader;
        holder->SetActive(true);
    }
    void Frames(int count) { engine->RunFrames(count, 1.0 / 60.0); }
    static bool MenuIn() { return GameObject::Find("menu root") != nullptr; }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    Ref<SetUserAccessValueForAdNetworkds> consent;
    Ref<GameObject> panel;
};

TEST_F(ConsentPanelTest, FirstLaunchFreezesUntilAnsweredAndTheNextLaunchGoesStraightOn) {
    const struct {
        const char* name;
        std::function<void(SetUserAccessValueForAdNetworkds&)> answer;
        int value;
    } cases[] = {{"yes", [](auto& c) { c.SetConsentToYes(); }, 1}, {"no", [](auto& c) { c.SetConsentToNo(); }, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "no" case would find the answer stored by the "yes" case and skip the
        // panel.
        std::filesystem::remove_all(dataDir);
        Launch();
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        // Ten seconds of frames, far beyond the loader's wait, so a missing menu shows that the
        // wait does not run down while the time scale is 0.
        Frames(600);
        EXPECT_FLOAT_EQ(Time::time(), 0) << "the game stands still";
        EXPECT_FALSE(MenuIn());
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKeys::kIsConsentSetted));

        c.answer(*consent);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kIsConsentSetted), 1);
        // The default of -1 tells a stored "no", which is 0, from an answer that was not written.
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kConsentValue, -1), c.value);
        Frames(1);
        EXPECT_FALSE(panel->activeSelf()) << "hidden from the dispatcher's queue";
        Frames(70);
        EXPECT_TRUE(MenuIn());

        Launch();
        EXPECT_FALSE(panel->activeSelf()) << "a second launch skips the panel";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        Frames(70);
        EXPECT_TRUE(MenuIn());
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kConsentValue, -1), c.value) << "the answer is kept";
    }
}

TEST_F(ConsentPanelTest, DisablingThePanelLetsTimeRunAgain) {
    Launch();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0);
    consent->SetEnabled(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(ConsentPanelTest, StartSceneWithoutADispatcherStillMovesOn) {
    Launch();
    consent->SetConsentToYes();
    // Capturing starts before the launch because the warning is expected from the launch itself;
    // it is checked before a frame has run.
    engine::LogCapture capture;
    Launch(false);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no MainThreadDispatcher"));
    Frames(70);
    EXPECT_TRUE(MenuIn());
}

TEST_F(ConsentPanelTest, ASecondConsentPanelRemovesItself) {
    Launch();
    Ref<SetUserAccessValueForAdNetworkds> first = consent;
    GameObject* other = GameObject::Create("Consent 2");
    other->AddComponent<SetUserAccessValueForAdNetworkds>();
    Frames(1);
    EXPECT_EQ(SetUserAccessValueForAdNetworkds::Instance(), first.get());
    EXPECT_EQ(other->GetComponent<SetUserAccessValueForAdNetworkds>(), nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the copy going away does not unfreeze the game";
    first->SetConsentToNo();
    Frames(70);
    EXPECT_TRUE(MenuIn());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace game
