#include "content/gameplay_scene_builder.h"

#include "content/scene_services.h"
#include "content/ui_parts.h"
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

using P = UiParts;
constexpr Vector2 kTopLeft = P::kTopLeft, kTop = P::kTop, kTopRight = P::kTopRight;
constexpr Vector2 kCentre = P::kCentre, kRight = P::kRight, kBottom = P::kBottom;
constexpr Color kPanelColour = P::kPanelColour;

// The corner map: its camera draws into a texture the gameplay panel shows.
GameObject* Minimap(Transform* panel) {
    GameObject* frame = P::Element(panel, "Minimap", kTopRight, {-20, -90}, {220, 220});
    auto* image = frame->AddComponent<engine::RawImage>();
    image->textureName = "minimap";
    image->raycastTarget = false;
    GameObject* marker = P::Element(frame->transform(), "PlayerMarker", kCentre, {}, {18, 18});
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

GameManager* GameplaySceneBuilder::Build(const GameContent& content) {
    SceneServices::Ensure();
    SceneServices::EnsureSoundHub();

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
    manager->rainObj = P::Effect(effects, "Rain", engine::ParticleKind::Rain, true, false);
    manager->confettiObj = P::Effect(effects, "Confetti", engine::ParticleKind::Confetti, false, false);
    manager->waterSplash = P::Effect(effects, "WaterSplash", engine::ParticleKind::Splash, false, false);

    Transform* canvas = P::Canvas("Canvas");

    // Driving: time, coins, parking bar, door, pause and reset, pedals and steering.
    GameObject* gameplay = P::Panel(canvas, "GameplayPanel", false);
    Transform* play = gameplay->transform();
    manager->gameplayPanel = gameplay;
    manager->timerText = P::Label(play, "Timer", "0 : 00", kTop, {0, -20}, {240, 60}, 40);
    manager->coinsTextGameplay = P::Label(play, "Coins", "0", kTopRight, {-260, -20}, {200, 50});
    auto* fill = P::Element(play, "ParkingFillBar", kTop, {0, -100}, {400, 30})->AddComponent<engine::Image>();
    fill->type = engine::ImageType::Filled;
    fill->color = Color::green();
    fill->raycastTarget = false;
    fill->gameObject()->SetActive(false);
    manager->parkingFillBar = fill;
    manager->doorButton = P::ButtonTo(play, kDoorButton, "OPEN DOOR", kRight, {-40, 0}, {220, 90}, manager,
                                   &GameManager::DoorController)->gameObject();
    P::ButtonTo(play, kPauseButton, "II", kTopLeft, {20, -20}, {80, 80}, manager, &GameManager::Pause);
    P::ButtonTo(play, kResetButton, "RESET", kTopLeft, {120, -20}, {120, 80}, manager, &GameManager::BusRestPos);
    P::DrivingControls(play);
    manager->minimapcam = Minimap(play);

    // Briefing: the typed objective and the start button.
    GameObject* objective = P::Panel(canvas, "ObjectivePanel", false, &kPanelColour);
    Transform* brief = objective->transform();
    P::Label(brief, "Title", "OBJECTIVE", kTop, {0, -120}, {600, 60}, 44);
    manager->writeText = P::Label(brief, "ObjectiveText", "", kCentre, {0, 40}, {900, 200}, 30, engine::TextAnchor::UpperLeft);
    manager->objectivePanel = objective;
    P::ButtonTo(brief, kStartButton, "START", kBottom, {0, 100}, {260, 90}, manager, &GameManager::StartGame);

    GameObject* pause = P::Panel(canvas, "PausePanel", false, &kPanelColour);
    P::Label(pause->transform(), "Title", "PAUSED", kTop, {0, -150}, {600, 60}, 44);
    P::ButtonTo(pause->transform(), kResumeButton, "RESUME", kCentre, {0, 60}, {300, 80}, manager, &GameManager::Resume);
    P::ButtonTo(pause->transform(), kRestartButton, "RESTART", kCentre, {0, -40}, {300, 80}, manager, &GameManager::Restart);
    P::ButtonTo(pause->transform(), kHomeButton, "HOME", kCentre, {0, -140}, {300, 80}, manager, &GameManager::Home);
    manager->pausePanel = pause;

    GameObject* complete = P::Panel(canvas, "MissionCompletePanel", false, &kPanelColour);
    Transform* won = complete->transform();
    P::Label(won, "Title", "MISSION COMPLETE", kTop, {0, -120}, {800, 60}, 44);
    P::Label(won, "RewardCaption", "REWARD", kCentre, {-150, 100}, {250, 50});
    manager->levelCompleteRewardText = P::Label(won, "Reward", "0", kCentre, {150, 100}, {250, 50});
    P::Label(won, "CoinsCaption", "COINS", kCentre, {-150, 40}, {250, 50});
    manager->coinsTextGameComplete = P::Label(won, "Coins", "0", kCentre, {150, 40}, {250, 50});
    manager->tripleRewardButton = P::ButtonTo(won, kTripleRewardButton, "3X REWARD", kCentre, {0, -60}, {320, 80}, manager,
                                           &GameManager::WatchVideoFor3xCoins);
    manager->nextButton =
        P::ButtonTo(won, kNextButton, "NEXT", kBottom, {220, 80}, {200, 80}, manager, &GameManager::Next)->gameObject();
    P::ButtonTo(won, kRestartButton, "RESTART", kBottom, {0, 80}, {200, 80}, manager, &GameManager::Restart);
    P::ButtonTo(won, kHomeButton, "HOME", kBottom, {-220, 80}, {200, 80}, manager, &GameManager::Home);
    manager->missionCompletePanel = complete;

    GameObject* fail = P::Panel(canvas, "MissionFailPanel", false, &kPanelColour);
    Transform* lost = fail->transform();
    P::Label(lost, "Title", "MISSION FAILED", kTop, {0, -120}, {800, 60}, 44);
    manager->failReasonText = P::Label(lost, "Reason", "", kCentre, {0, 110}, {600, 50}, 32);
    P::Label(lost, "CoinsCaption", "COINS", kCentre, {-150, 40}, {250, 50});
    manager->coinsTextGameover = P::Label(lost, "Coins", "0", kCentre, {150, 40}, {250, 50});
    P::ButtonTo(lost, kSkipLevelButton, "SKIP LEVEL", kCentre, {0, -60}, {320, 80}, manager,
             &GameManager::WatchVideoForSkipLevel);
    P::ButtonTo(lost, kRestartButton, "RESTART", kBottom, {110, 80}, {200, 80}, manager, &GameManager::Restart);
    P::ButtonTo(lost, kHomeButton, "HOME", kBottom, {-110, 80}, {200, 80}, manager, &GameManager::Home);
    manager->missionFailPanel = fail;

    manager->failText = P::Label(canvas, "FailText", "", kCentre, {0, 150}, {900, 70}, 40);
    manager->failText->color = Color::red();
    manager->failText->gameObject()->SetActive(false);
    const Color black = Color::black();
    manager->blackScreen = P::Panel(canvas, "BlackScreen", false, &black);
    manager->nightPanel = P::Panel(canvas, "NightPanel", false);

    // The loading screens lie on top of everything: while the environment loads its screen
    // keeps the start button out of reach.
    manager->loadingPanel = P::LoadingScreen(canvas, "LoadingPanel", true, kSceneLoadSeconds)->gameObject();
    manager->AssetLoader = P::LoadingScreen(canvas, "AssetLoadingPanel", false, kEnvironmentLoadSeconds);

    root->SetActive(true);
    return manager;
}

void GameplaySceneBuilder::Register(engine::Engine& engine, const GameContent& content) {
    engine.scenes().Register(kSceneName, engine::SceneRecipe{nullptr, [content](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build(content);
                             }});
}

}  // namespace game
