#include "content/gameplay_scene_builder.h"

#include "content/world_materials.h"
#include "core/audio_clip.h"
#include "core/audio_listener.h"
#include "core/audio_source.h"
#include "core/button.h"
#include "core/camera.h"
#include "core/canvas.h"
#include "core/coroutine_extensions.h"
#include "core/debug_extensions.h"
#include "core/engine.h"
#include "core/game_object.h"
#include "core/image.h"
#include "core/line_renderer.h"
#include "core/main_thread_dispatcher.h"
#include "core/nav_mesh_agent.h"
#include "core/particle_effect.h"
#include "core/raw_image.h"
#include "core/rect_transform.h"
#include "core/text.h"
#include "ads/show_ads_controller.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "gameplay/drive_key_buttons.h"
#include "gameplay/game_manager.h"
#include "gameplay/mini_map_cam.h"
#include "gameplay/nav_mesh_path_draw.h"
#include "gameplay/slow_mo_camera.h"
#include "platform/follow_camera.h"
#include "platform/gear_button.h"
#include "platform/hold_button.h"
#include "platform/minimap_overlay.h"
#include "platform/vehicle_controls.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"

#include <functional>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// Anchor points of the 1280 x 720 reference canvas.
constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
constexpr Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
constexpr Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

constexpr Color kPanelColour{0.05f, 0.08f, 0.12f, 0.85f};
constexpr Color kButtonColour{0.95f, 0.62f, 0.10f, 1};
constexpr Color kPedalColour{1, 1, 1, 0.45f};

// A UI element placed at `anchor`, offset by `position` (canvas units) from it.
GameObject* Element(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* rect = engine::RectTransform::Ensure(object);
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// A whole-screen panel; with a background it also catches presses meant for what lies below.
GameObject* Panel(Transform* parent, std::string name, bool active, const Color* background = nullptr) {
    GameObject* panel = GameObject::Create(std::move(name), parent);
    engine::RectTransform::Ensure(panel)->Stretch();
    if (background) panel->AddComponent<engine::Image>()->color = *background;
    panel->SetActive(active);
    return panel;
}

engine::Text* Label(Transform* parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
                    Vector2 size, int fontSize = 28, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* label = Element(parent, std::move(name), anchor, position, size)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = align;
    label->raycastTarget = false;  // labels never stand between a player and a button
    return label;
}

// A control with a face that catches presses and a caption.
template <class Control>
Control* Face(Transform* parent, std::string name, std::string caption, Vector2 anchor, Vector2 position, Vector2 size,
              Color colour = kButtonColour) {
    GameObject* object = Element(parent, std::move(name), anchor, position, size);
    object->AddComponent<engine::Image>()->color = colour;
    auto* control = object->AddComponent<Control>();
    engine::RectTransform::Ensure(object);
    auto* label = Label(object->transform(), "Label", std::move(caption), kCentre, {}, size, 26);
    engine::RectTransform::Ensure(label->gameObject())->Stretch();
    return control;
}

engine::Button* ButtonTo(Transform* parent, std::string name, std::string caption, Vector2 anchor, Vector2 position,
                         Vector2 size, GameManager* manager, void (GameManager::*operation)()) {
    auto* button = Face<engine::Button>(parent, std::move(name), std::move(caption), anchor, position, size);
    button->onClick.AddListener(manager, operation);
    return button;
}

GameObject* Effect(Transform* parent, std::string name, engine::ParticleKind kind, bool loop, bool active) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* effect = object->AddComponent<engine::ParticleEffect>();
    effect->kind = kind;
    effect->loop = loop;
    effect->playOnAwake = true;
    object->SetActive(active);
    return object;
}

SceneLoader* LoadingScreen(Transform* canvas, std::string name, bool executeInStart, float seconds) {
    const Color black = Color::black();
    GameObject* panel = Panel(canvas, std::move(name), false, &black);
    auto* loader = panel->AddComponent<SceneLoader>();
    loader->executeInStart = executeInStart;
    loader->waitTimeToLoad = seconds;
    auto* bar = Element(panel->transform(), "Bar", kBottom, {0, 80}, {800, 24})->AddComponent<engine::Image>();
    bar->type = engine::ImageType::Filled;
    bar->SetFillAmount(0);
    bar->raycastTarget = false;
    loader->loadingBar_I = bar;
    loader->loadingValue_T = Label(panel->transform(), "Value", SceneLoader::kLoadingText, kBottom, {0, 120}, {800, 40});
    return loader;
}

void BuildSoundHub() {
    GameObject* hub = GameObject::Create("SoundManager");
    hub->SetActive(false);
    auto* sounds = hub->AddComponent<SoundManager>();
    sounds->bgAudioSource = hub->AddComponent<engine::AudioSource>();
    sounds->bgAudioSource->loop = true;
    sounds->soundsAudioSource = hub->AddComponent<engine::AudioSource>();
    sounds->soundsAudioSource->playOnAwake = false;
    // The clips loaded from assets/sounds when there is a sound device; otherwise silent
    // named clips the length of the sounds they stand for.
    auto clip = [](const char* name, float seconds) {
        if (engine::AudioClip::IsLoaded(name)) return engine::AudioClip::Find(name);
        auto made = std::make_shared<engine::AudioClip>(name, seconds);
        engine::AudioClip::Register(made);
        return made;
    };
    sounds->bgAudioSource->clip = clip("music", 60);
    sounds->buttonClickClip = clip("buttonClick", 0.1f);
    sounds->purchaseClip = clip("purchase", 0.5f);
    sounds->levelCompleteClip = clip("levelComplete", 2);
    sounds->coinsCounting = clip("coinsCounting", 1);
    sounds->journeystart = clip("journeyStart", 1.5f);
    sounds->reached = clip("reached", 1);
    sounds->waterSplash = clip("waterSplash", 1);
    sounds->beepClip = clip("beep", 0.2f);
    sounds->hitClip = clip("hit", 0.3f);
    sounds->turnleft = clip("turnLeft", 1);
    sounds->turnright = clip("turnRight", 1);
    sounds->stayforward = clip("stayForward", 1);
    hub->SetActive(true);
}

struct Controls {
    platform::HoldButton* race;
    platform::HoldButton* brake;
    platform::HoldButton* left;
    platform::HoldButton* right;
    platform::GearButton* gear;
};

Controls DrivingControls(Transform* panel) {
    GameObject* holder = Panel(panel, "Controls", true);
    Transform* at = holder->transform();
    Controls c;
    c.left = Face<platform::HoldButton>(at, GameplaySceneBuilder::kLeftButton, "<", kBottomLeft, {40, 40}, {150, 150}, kPedalColour);
    c.right = Face<platform::HoldButton>(at, GameplaySceneBuilder::kRightButton, ">", kBottomLeft, {220, 40}, {150, 150}, kPedalColour);
    c.race = Face<platform::HoldButton>(at, GameplaySceneBuilder::kRaceButton, "GO", kBottomRight, {-40, 40}, {140, 200}, kPedalColour);
    c.brake = Face<platform::HoldButton>(at, GameplaySceneBuilder::kBrakeButton, "STOP", kBottomRight, {-210, 40}, {140, 150}, kPedalColour);
    c.gear = Face<platform::GearButton>(at, GameplaySceneBuilder::kGearButton, "D/R", kBottomRight, {-40, 270}, {140, 80}, kPedalColour);
    auto* controls = holder->AddComponent<platform::VehicleControls>();
    controls->raceButton = c.race;
    controls->brakeButton = c.brake;
    controls->leftButton = c.left;
    controls->rightButton = c.right;
    controls->gearButton = c.gear;
    return c;
}

// The corner map: its camera draws into a texture the gameplay panel shows.
GameObject* Minimap(Transform* panel) {
    GameObject* frame = Element(panel, "Minimap", kTopRight, {-20, -90}, {220, 220});
    auto* image = frame->AddComponent<engine::RawImage>();
    image->textureName = "minimap";
    image->raycastTarget = false;
    GameObject* marker = Element(frame->transform(), "PlayerMarker", kCentre, {}, {18, 18});
    marker->AddComponent<engine::Image>()->color = Color::red();
    marker->GetComponent<engine::Image>()->raycastTarget = false;

    GameObject* holder = GameObject::Create("MinimapCamera");
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->targetTextureName = "minimap";
    camera->depth = -1;
    holder->AddComponent<MiniMapCam>();
    auto* overlay = holder->AddComponent<platform::MinimapOverlay>();
    overlay->minimapCamera = camera;
    overlay->mapImage = image;
    overlay->playerMarker = marker->transform();
    camera->targetTextureWidth = overlay->textureWidth;
    camera->targetTextureHeight = overlay->textureHeight;
    return holder;
}

}  // namespace

void GameplaySceneBuilder::ShowLoadingScreen(const std::string& sceneName) {
    GameObject* canvasObject = GameObject::Create("LoadingCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::RectTransform::Ensure(canvasObject);
    SceneLoader* loader = LoadingScreen(canvasObject->transform(), "LoadingPanel", true, kSceneLoadSeconds);
    loader->sceneName_s = sceneName;
    loader->gameObject()->SetActive(true);
}

void GameplaySceneBuilder::EnsureServices() {
    if (!DatabaseManager::instance) GameObject::Create("DatabaseManager")->AddComponent<DatabaseManager>();
    if (Data_Container::Instance()) return;
    auto* services = GameObject::Create("Services");
    services->SetActive(false);
    services->AddComponent<engine::DebugExtensions>()->dontDestroyOnLoad = true;
    services->AddComponent<engine::CoroutineExtensions>()->dontDestroyOnLoad = true;
    services->AddComponent<engine::MainThreadDispatcher>()->dontDestroyOnLoad = true;
    services->AddComponent<Data_Container>()->dontDestroyOnLoad = true;
    services->AddComponent<ShowAdsController>()->dontDestroyOnLoad = true;
    services->SetActive(true);
}

GameManager* GameplaySceneBuilder::Build(const GameContent& content) {
    EnsureServices();
    if (!SoundManager::instance) BuildSoundHub();

    GameObject* root = GameObject::Create("GameManager");
    root->SetActive(false);
    auto* manager = root->AddComponent<GameManager>();
    manager->environments = content.environments;
    manager->levelsName = content.levelsName;
    manager->playersNames = content.playersNames;
    manager->skyboxDay = WorldMaterials::Sky();
    manager->waterMat = {WorldMaterials::Water()};

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::AudioListener>();
    manager->followCamera = cameraObject->AddComponent<platform::FollowCamera>();
    auto* circling = cameraObject->AddComponent<SlowMoCamera>();
    circling->speed = 20;
    circling->SetEnabled(false);

    GameObject* guidance = GameObject::Create("NavMeshPathDraw");
    guidance->AddComponent<engine::NavMeshAgent>()->updatePosition = false;
    guidance->AddComponent<engine::LineRenderer>()->material = WorldMaterials::Get("Guidance");
    guidance->AddComponent<NavMeshPathDraw>();
    manager->navMeshPathDraw = guidance;

    Transform* effects = GameObject::Create("Effects")->transform();
    manager->rainObj = Effect(effects, "Rain", engine::ParticleKind::Rain, true, false);
    manager->confettiObj = Effect(effects, "Confetti", engine::ParticleKind::Confetti, false, false);
    manager->waterSplash = Effect(effects, "WaterSplash", engine::ParticleKind::Splash, false, false);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::RectTransform::Ensure(canvasObject);
    Transform* canvas = canvasObject->transform();

    // Driving: time, coins, parking bar, door, pause and reset, pedals and steering.
    GameObject* gameplay = Panel(canvas, "GameplayPanel", false);
    Transform* play = gameplay->transform();
    manager->gameplayPanel = gameplay;
    manager->timerText = Label(play, "Timer", "0 : 00", kTop, {0, -20}, {240, 60}, 40);
    manager->coinsTextGameplay = Label(play, "Coins", "0", kTopRight, {-260, -20}, {200, 50});
    auto* fill = Element(play, "ParkingFillBar", kTop, {0, -100}, {400, 30})->AddComponent<engine::Image>();
    fill->type = engine::ImageType::Filled;
    fill->color = Color::green();
    fill->raycastTarget = false;
    fill->gameObject()->SetActive(false);
    manager->parkingFillBar = fill;
    manager->doorButton = ButtonTo(play, kDoorButton, "OPEN DOOR", kRight, {-40, 0}, {220, 90}, manager,
                                   &GameManager::DoorController)->gameObject();
    ButtonTo(play, kPauseButton, "II", kTopLeft, {20, -20}, {80, 80}, manager, &GameManager::Pause);
    ButtonTo(play, kResetButton, "RESET", kTopLeft, {120, -20}, {120, 80}, manager, &GameManager::BusRestPos);
    const Controls controls = DrivingControls(play);
    manager->minimapcam = Minimap(play);

    // Briefing: the typed objective and the start button.
    GameObject* objective = Panel(canvas, "ObjectivePanel", false, &kPanelColour);
    Transform* brief = objective->transform();
    Label(brief, "Title", "OBJECTIVE", kTop, {0, -120}, {600, 60}, 44);
    manager->writeText = Label(brief, "ObjectiveText", "", kCentre, {0, 40}, {900, 200}, 30, engine::TextAnchor::UpperLeft);
    manager->objectivePanel = objective;
    ButtonTo(brief, kStartButton, "START", kBottom, {0, 100}, {260, 90}, manager, &GameManager::StartGame);

    GameObject* pause = Panel(canvas, "PausePanel", false, &kPanelColour);
    Label(pause->transform(), "Title", "PAUSED", kTop, {0, -150}, {600, 60}, 44);
    ButtonTo(pause->transform(), kResumeButton, "RESUME", kCentre, {0, 60}, {300, 80}, manager, &GameManager::Resume);
    ButtonTo(pause->transform(), kRestartButton, "RESTART", kCentre, {0, -40}, {300, 80}, manager, &GameManager::Restart);
    ButtonTo(pause->transform(), kHomeButton, "HOME", kCentre, {0, -140}, {300, 80}, manager, &GameManager::Home);
    manager->pausePanel = pause;

    GameObject* complete = Panel(canvas, "MissionCompletePanel", false, &kPanelColour);
    Transform* won = complete->transform();
    Label(won, "Title", "MISSION COMPLETE", kTop, {0, -120}, {800, 60}, 44);
    Label(won, "RewardCaption", "REWARD", kCentre, {-150, 100}, {250, 50});
    manager->levelCompleteRewardText = Label(won, "Reward", "0", kCentre, {150, 100}, {250, 50});
    Label(won, "CoinsCaption", "COINS", kCentre, {-150, 40}, {250, 50});
    manager->coinsTextGameComplete = Label(won, "Coins", "0", kCentre, {150, 40}, {250, 50});
    manager->tripleRewardButton = ButtonTo(won, kTripleRewardButton, "3X REWARD", kCentre, {0, -60}, {320, 80}, manager,
                                           &GameManager::WatchVideoFor3xCoins);
    manager->nextButton =
        ButtonTo(won, kNextButton, "NEXT", kBottom, {220, 80}, {200, 80}, manager, &GameManager::Next)->gameObject();
    ButtonTo(won, kRestartButton, "RESTART", kBottom, {0, 80}, {200, 80}, manager, &GameManager::Restart);
    ButtonTo(won, kHomeButton, "HOME", kBottom, {-220, 80}, {200, 80}, manager, &GameManager::Home);
    manager->missionCompletePanel = complete;

    GameObject* fail = Panel(canvas, "MissionFailPanel", false, &kPanelColour);
    Transform* lost = fail->transform();
    Label(lost, "Title", "MISSION FAILED", kTop, {0, -120}, {800, 60}, 44);
    manager->failReasonText = Label(lost, "Reason", "", kCentre, {0, 110}, {600, 50}, 32);
    Label(lost, "CoinsCaption", "COINS", kCentre, {-150, 40}, {250, 50});
    manager->coinsTextGameover = Label(lost, "Coins", "0", kCentre, {150, 40}, {250, 50});
    ButtonTo(lost, kSkipLevelButton, "SKIP LEVEL", kCentre, {0, -60}, {320, 80}, manager,
             &GameManager::WatchVideoForSkipLevel);
    ButtonTo(lost, kRestartButton, "RESTART", kBottom, {110, 80}, {200, 80}, manager, &GameManager::Restart);
    ButtonTo(lost, kHomeButton, "HOME", kBottom, {-110, 80}, {200, 80}, manager, &GameManager::Home);
    manager->missionFailPanel = fail;

    manager->failText = Label(canvas, "FailText", "", kCentre, {0, 150}, {900, 70}, 40);
    manager->failText->color = Color::red();
    manager->failText->gameObject()->SetActive(false);
    const Color black = Color::black();
    manager->blackScreen = Panel(canvas, "BlackScreen", false, &black);
    manager->nightPanel = Panel(canvas, "NightPanel", false);

    // The loading screens lie on top of everything: while the environment loads its screen
    // keeps the start button out of reach.
    manager->loadingPanel = LoadingScreen(canvas, "LoadingPanel", true, kSceneLoadSeconds)->gameObject();
    manager->AssetLoader = LoadingScreen(canvas, "AssetLoadingPanel", false, kEnvironmentLoadSeconds);

    auto* keys = GameObject::Create("DriveKeyButtons")->AddComponent<DriveKeyButtons>();
    keys->raceButton = controls.race;
    keys->brakeButton = controls.brake;
    keys->leftButton = controls.left;
    keys->rightButton = controls.right;
    keys->gearButton = controls.gear;

    root->SetActive(true);
    return manager;
}

void GameplaySceneBuilder::Register(engine::Engine& engine, const GameContent& content) {
    engine.scenes().Register(kSceneName, engine::SceneRecipe{nullptr, [content](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build(content);
                             }});
}

}  // namespace game
