/*
 * Builds the surroundings in which level tests of both modes run. SetUp creates the services and a
 * sound hub with named clips. A derived test can then call BuildPanels to give its level
 * controller panels, labels, a loading screen and a camera, and RegisterPlainScenes to supply the
 * menu scene a level leaves for.
 */
#include "tests/gameplay/level_test.h"

#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"

namespace game::testing {

// The child is parented as it is created and placed afterwards, so the given position holds
// wherever the parent stands.
GameObject* LevelTest::Child(GameObject& parent, const char* name, Vector3 position, bool active) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->transform()->SetPosition(position);
    child->SetActive(active);
    return child;
}

void LevelTest::SetUp() {
    EngineTest::SetUp();
    GameObject* services = Make("Services");
    // Held inactive while the components are added, so that their dontDestroyOnLoad flags are
    // already set when they wake.
    services->SetActive(false);
    services->AddComponent<Data_Container>()->dontDestroyOnLoad = true;
    services->AddComponent<ShowAdsController>()->dontDestroyOnLoad = true;
    services->SetActive(true);

    // The sound hub with every clip a level plays, so the sounds can be heard in the log.
    GameObject* sounds = Make("Sounds");
    // Inactive until its sources and clips are assigned, so the hub wakes fully equipped.
    sounds->SetActive(false);
    auto* hub = sounds->AddComponent<SoundManager>();
    hub->bgAudioSource = Child(*sounds, "music")->AddComponent<engine::AudioSource>();
    hub->soundsAudioSource = Child(*sounds, "effects")->AddComponent<engine::AudioSource>();
    // Each member gets a clip object of its own, because the names given below must differ; with
    // one shared object the last name would win.
    for (auto clip : {&SoundManager::buttonClickClip, &SoundManager::levelCompleteClip, &SoundManager::coinsCounting,
                      &SoundManager::journeystart, &SoundManager::reached, &SoundManager::waterSplash,
                      &SoundManager::beepClip})
        hub->*clip = std::make_shared<engine::AudioClip>("clip", 0.5f);
    hub->journeystart->name = "journeystart";
    hub->buttonClickClip->name = "click";
    hub->levelCompleteClip->name = "complete";
    hub->coinsCounting->name = "counting";
    hub->reached->name = "reached";
    hub->waterSplash->name = "splash";
    hub->beepClip->name = "beep";
    sounds->SetActive(true);
}

engine::Text* LevelTest::Label(GameObject& parent, const char* name) {
    return Child(parent, name)->AddComponent<engine::Text>();
}

GameObject* LevelTest::BuildPanels(LevelController& level) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Of these panels only the gameplay one starts shown, so a test can tell from a panel's active
    // state that the level has opened it.
    level.pausePanel = Child(*canvas, "pause", {}, false);
    level.gameplayPanel = Child(*canvas, "gameplay");
    level.missionCompletePanel = Child(*canvas, "complete", {}, false);
    level.missionFailPanel = Child(*canvas, "fail", {}, false);
    level.objectivePanel = Child(*canvas, "objective", {}, false);
    level.timerText = Label(*level.gameplayPanel, "timer");
    // Three labels are named "coins", each under a different panel, so reach them through the
    // controller's fields and not by name alone.
    level.coinsTextGameplay = Label(*level.gameplayPanel, "coins");
    level.coinsTextGameover = Label(*level.missionFailPanel, "coins");
    level.levelCompleteRewardText = Label(*level.missionCompletePanel, "reward");
    level.coinsTextGameComplete = Label(*level.missionCompletePanel, "coins");
    level.failReasonText = Label(*level.missionFailPanel, "reason");
    level.failWhyText = Label(*level.missionFailPanel, "why");
    level.writeText = Label(*level.objectivePanel, "objective");
    level.failText = Label(*canvas, "banner");
    // The banner sits on the canvas itself and not on a hidden panel, so it has to be hidden
    // separately.
    level.failText->gameObject()->SetActive(false);
    level.tripleRewardButton = Child(*level.missionCompletePanel, "3x")->AddComponent<engine::Button>();

    // Hidden while the loader is configured. With executeInStart set, it is showing this panel
    // that sets the load going.
    GameObject* loading = Child(*canvas, "loading", {}, false);
    auto* screen = loading->AddComponent<SceneLoader>();
    screen->executeInStart = true;
    screen->waitTimeToLoad = kLoadingSeconds;
    level.loadingPanel = loading;

    level.followCamera = GameObject::Create("follow camera")->AddComponent<LevelFollowCamera>();
    return canvas;
}

void LevelTest::RegisterPlainScenes() {
    // There is nothing to prepare, so the recipe's first member is null and its build function
    // just creates one object.
    auto plain = engine::SceneRecipe{nullptr, [](engine::Scene&, const engine::SceneRecipe::Prepared&) {
        GameObject::Create("content");
    }};
    auto& scenes = engine::Engine::Current().scenes();
    scenes.Register(LevelController::kMenuScene, plain);
}

}  // namespace game::testing
