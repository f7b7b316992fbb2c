#include "content/gameplay_scene_builder.h"

#include "frontend/loading_progress.h"

#include "content/in_game_ads_builder.h"
#include "content/level_panels.h"
#include "content/no_internet_screen_builder.h"
#include "content/scene_services.h"
#include "content/vehicle_template_builder.h"
#include "content/ui_parts.h"
#include "content/world_materials.h"
#include "core/graphics/camera.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/icon.h"
#include "core/ui/image.h"
#include "core/graphics/line_renderer.h"
#include "core/navigation/nav_mesh_agent.h"
#include "core/graphics/particle_effect.h"
#include "core/ui/raw_image.h"
#include "core/ui/text.h"
#include "core/ui/ui_palette.h"
#include "frontend/loading_progress.h"
#include "frontend/scene_loader.h"
#include "gameplay/fail_spot_map.h"
#include "gameplay/game_manager.h"
#include "gameplay/mini_map_cam.h"
#include "gameplay/nav_mesh_path_draw.h"
#include "gameplay/slow_mo_camera.h"
#include "gameplay/water_warning.h"
#include "platform/camera/minimap_overlay.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using P = UiParts;
constexpr Vector2 kTop = P::kTop, kTopRight = P::kTopRight, kCentre = P::kCentre, kBottom = P::kBottom;

// The lit grass as the corner map shows it.
constexpr Color kMapGrass{0.38f, 0.60f, 0.31f, 1};

// The failure overlay's map of where the run ended: the corner map's picture, larger, with a
// ring over the spot. Right of the coin row, clear of the buttons below it.
void FailSpot(GameManager& manager, engine::RawImage& hudMap) {
    Transform* lost = manager.missionFailPanel->transform();
    GameObject* frame = P::Element(lost, "FailSpot", P::kRight, {-40, 20}, {230, 230});
    auto* map = frame->AddComponent<engine::RawImage>();
    map->textureName = hudMap.textureName;
    map->raycastTarget = false;
    // The pin's point on the spot: its foot, not its middle, over the map's centre.
    engine::Icon* pin = P::Icon(frame->transform(), "Pin", engine::Icon::kMapMarker, "X", kCentre, {0, 20}, {40, 40},
                                engine::UiPalette::kDanger);
    pin->raycastTarget = false;
    engine::Text* caption = P::Label(frame->transform(), "Caption", "WHERE IT ENDED", P::kBottom, {0, -34}, {230, 30}, 20);
    caption->color = engine::UiPalette::kTextMuted;
    auto* mirror = frame->AddComponent<FailSpotMap>();
    mirror->source = &hudMap;
    mirror->map = map;
    frame->SetActive(false);
    manager.failSpot = frame;
}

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
    // Beyond the terrain's edge the map goes on as grass, not the sky's grey below the horizon.
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kMapGrass;
    holder->AddComponent<MiniMapCam>();
    auto* overlay = holder->AddComponent<platform::MinimapOverlay>();
    overlay->minimapCamera = camera;
    overlay->mapImage = image;
    overlay->playerMarker = marker->transform();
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
    manager->levelsName = content.PlayedLevels(false);
    manager->playerLevelsFrom = static_cast<int>(content.levelsName.size());
    manager->playersNames = content.playersNames;
    manager->skyboxDay = WorldMaterials::Sky();
    manager->waterMat = {WorldMaterials::Water()};

    GameObject* cameraObject = LevelPanels::MainCamera(*manager);
    auto* circling = cameraObject->AddComponent<SlowMoCamera>();
    circling->speed = 20;
    circling->SetEnabled(false);

    GameObject* guidance = GameObject::Create("NavMeshPathDraw");
    guidance->AddComponent<engine::NavMeshAgent>()->updatePosition = false;
    guidance->AddComponent<engine::LineRenderer>()->material = WorldMaterials::Get("Guidance");
    guidance->AddComponent<NavMeshPathDraw>();
    manager->navMeshPathDraw = guidance;

    Transform* effects = GameObject::Create("Effects")->transform();
    // The rain goes where the camera goes: a shower just ahead of it, from above its height
    // down to the road, wherever in the world the bus is.
    manager->rainObj = P::Effect(cameraObject->transform(), "Rain", engine::ParticleKind::Rain, true, false);
    manager->rainObj->transform()->SetLocalPosition(kRainFromCamera);
    manager->rainObj->GetComponent<engine::ParticleEffect>()->emissionRate = kRainDropsPerSecond;
    manager->confettiObj = P::Effect(effects, "Confetti", engine::ParticleKind::Confetti, false, false);
    manager->waterSplash = P::Effect(effects, "WaterSplash", engine::ParticleKind::Splash, false, false);

    const LevelPanels::Screen screen = LevelPanels::Build(*manager, {"MISSION COMPLETE", "MISSION FAILED"});
    manager->nextButton = screen.next->gameObject();

    // Driving, besides what every level has: the parking bar, the door (above the speed
    // read-out, clear of the pedals) and the minimap.
    Transform* play = screen.driving;
    // Below the timer and its strip (70 to 130 from the top), not over them.
    auto* fill = P::Bar(play, "ParkingFillBar", kTop, {0, -150}, {400, 30}, Color::green());
    // What the bar is for, under it: it fills only while the bus stands in the zone.
    engine::Text* hint = P::Label(fill->transform(), "Hint", "HOLD STILL TO PARK", P::kBottom, {0, -44}, {600, 40}, 28);
    hint->bold = true;
    fill->gameObject()->SetActive(false);
    manager->parkingFillBar = fill;
    engine::Button* door = P::ButtonTo(play, kDoorButton, "OPEN DOOR", kBottom, {0, 130}, {260, 90}, manager,
                                       &GameManager::DoorController);
    door->takesReturnWhileDriving = true;  // at the stop Return opens it, the pedals keep the arrows
    manager->doorButton = door->gameObject();
    manager->minimapcam = Minimap(play);
    FailSpot(*manager, *manager->minimapcam->GetComponent<platform::MinimapOverlay>()->mapImage);
    // Before the bus reaches water, not only once it is in.
    root->AddComponent<WaterWarning>()->banner =
        LevelPanels::Banner(play, "WaterWarning", "WATER AHEAD - BRAKE!", LevelPanels::kWarningPosition,
                            LevelPanels::kWarningSize);

    const Color black = Color::black();
    manager->blackScreen = P::Panel(screen.canvas, "BlackScreen", false, &black);
    manager->nightPanel = P::Panel(screen.canvas, "NightPanel", false);

    // The loading screens lie on top of everything: while the environment loads its screen
    // keeps the start button out of reach.
    InGameAdsBuilder::Build(screen.driving);
    NoInternetScreenBuilder::Build(screen.canvas);
    LevelPanels::AddLoadingScreen(*manager, screen.canvas);
    manager->AssetLoader = P::LoadingScreen(screen.canvas, "AssetLoadingPanel", false, kEnvironmentLoadSeconds,
                                             LoadingProgress::kFirstStretch);

    root->SetActive(true);
    return manager;
}

void GameplaySceneBuilder::Register(engine::Engine& engine, const GameContent& content) {
    engine.scenes().Register(kSceneName, engine::SceneRecipe{VehicleTemplateBuilder::ModelsLoader(content.vehicles), [content](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build(content);
                             }});
}

}  // namespace game
