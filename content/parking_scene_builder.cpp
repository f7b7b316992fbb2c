/*
 * Assembles the parking scene and registers the recipe that loads it. Loading has two stages: the
 * prepare step loads the vehicle models and picks the layout for the stored level number, and the
 * build step creates the controller with its panels, light and camera. The layout that prepare
 * returns also feeds two navigation callbacks, one giving the source of the mesh and the other the
 * file of a baked one. Level numbers run through the shipped layouts first and then through the
 * player's own.
 */
#include "content/parking_scene_builder.h"

#include "content/vehicle_template_builder.h"

#include "content/environment_scene_builder.h"
#include "content/in_game_ads_builder.h"
#include "content/level_nav_mesh.h"
#include "content/player_levels.h"
#include "content/no_internet_screen_builder.h"
#include "content/scene_services.h"
#include "content/ui_parts.h"
#include "content/world_materials.h"
#include "content/world_parts.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/graphics/signal_palette.h"
#include "core/ui/image.h"
#include "core/navigation/navigation.h"
#include "core/storage/preference_store.h"
#include "gameplay/game_manager_parking_mode.h"
#include "progress/preference_keys.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

using P = UiParts;

// Sun from behind the start, low enough for the barriers to cast their shape.
GameObject* DayLight() {
    LightData sun;
    sun.name = ParkingSceneBuilder::kDayLight;
    sun.intensity = 1.1f;
    sun.pose.rotation = {50, -30, 0};
    GameObject* light = WorldParts::Light(nullptr, sun);
    light->SetActive(false);  // the level shows it
    return light;
}

void Hearts(GameManagerParkingMode& level, Transform* panel) {
    for (int k = 0; k < ParkingSceneBuilder::kHearts; ++k) {
        // Icons 46 wide stand 56 apart, which leaves a gap of 10: k = 0 makes "Heart1" at x 24 and
        // k = 2 makes "Heart3" at x 136. They are stored in that order, so hearts[0] is the
        // leftmost.
        const std::string name = ParkingSceneBuilder::kHeartPrefix + std::to_string(k + 1);
        // A row under the pause and reset buttons.
        engine::Icon* heart = P::Icon(panel, name, engine::Icon::kHeart, "LIFE", P::kTopLeft, {24.0f + 56.0f * k, -162},
                                      {46, 46}, engine::SignalPalette::Current().colours().heart);
        level.hearts.push_back(heart->gameObject());
    }
}

}  // namespace

GameManagerParkingMode* ParkingSceneBuilder::Build(const GameContent& content) {
    SceneServices::Ensure();
    SceneServices::EnsureSoundHub();
    EnvironmentSceneBuilder::ApplyAtmosphere(AtmosphereData{});

    GameObject* root = GameObject::Create("GameManagerParkingMode");
    // Kept inactive while it is filled in, so the manager wakes at the SetActive(true) below with
    // its fields and panels already set.
    root->SetActive(false);
    auto* manager = root->AddComponent<GameManagerParkingMode>();
    manager->levelsName = content.PlayedLevels(true);
    // The first level number that belongs to the player: with 10 shipped levels, number 10 is the
    // first of the player's own.
    manager->playerLevelsFrom = static_cast<int>(content.parkingLevelsName.size());
    manager->playersNames = content.playersNames;
    manager->skyboxDay = WorldMaterials::Sky();
    manager->dayLight = DayLight();
    LevelPanels::MainCamera(*manager);

    const LevelPanels::Screen screen = LevelPanels::Build(*manager, {"PARKED", "PARKING FAILED"});
    Hearts(*manager, screen.driving);
    manager->levelNo = P::Label(screen.driving, kLevelNoLabel, "", P::kTop, {0, -134}, {240, 36}, 26);  // under the clock
    InGameAdsBuilder::Build(screen.driving);
    NoInternetScreenBuilder::Build(screen.canvas);
    LevelPanels::AddLoadingScreen(*manager, screen.canvas);

    root->SetActive(true);
    return manager;
}

void ParkingSceneBuilder::Register(engine::Engine& engine, const GameContent& content,
                                   ParkingLayoutBuilder::Catalogue catalogue) {
    // The prepare and baked callbacks share this one catalogue and keep it alive for as long as
    // the recipe is registered.
    auto layouts = std::make_shared<const ParkingLayoutBuilder::Catalogue>(std::move(catalogue));
    // The store guards itself, so the worker may read the level the load is for.
    engine::PreferenceStore& store = engine.preferences();
    engine::SceneRecipe recipe;
    recipe.prepare = [layouts, &store, vehicles = content.vehicles,
                      mine = content.playerLevels](const std::function<void(float)>&) -> engine::SceneRecipe::Prepared {
        VehicleTemplateBuilder::LoadModels(vehicles);
        // Without a layout there is no mesh either; the level controller says why and leaves.
        const int level = store.GetInt(PreferenceKeys::kCurrentParkingLevel, 0);
        // Counts the listed names, not the layouts that loaded, so a layout that failed keeps its
        // number and the player's levels do not shift down.
        const int shipped = static_cast<int>(layouts->names.size());
        // With 10 shipped names, level 3 is looked up in the catalogue, while level 12 asks the
        // player's shelf for lot 2.
        if (level < shipped || !mine) return layouts->Find(level);
        // The player's own lot: a copy, as the shelf may be read anew meanwhile.
        auto lot = mine->Lot(static_cast<size_t>(level - shipped));
        return lot ? std::make_shared<ParkingLevelData>(*lot) : nullptr;
    };
    recipe.build = [content](engine::Scene&, const engine::SceneRecipe::Prepared&) { Build(content); };
    auto source = [](const engine::SceneRecipe::Prepared& prepared) {
        // Prepared carries no type of its own. The cast holds because prepare returns either a
        // ParkingLevelData or null, so a change of type there must be made in both callbacks.
        return prepared ? ParkingLayoutBuilder::NavSource(*std::static_pointer_cast<ParkingLevelData>(prepared))
                        : engine::NavMeshSource{};
    };
    // A player's lot has no baked mesh: it is built while the scene loads.
    auto baked = [layouts](const engine::SceneRecipe::Prepared& prepared) {
        const auto lot = std::static_pointer_cast<ParkingLevelData>(prepared);
        // The catalogue's names tell a shipped lot from a player's one, whose name carries the
        // own-level prefix. An empty path stands for no baked file.
        return lot && !layouts->folder.empty() && layouts->layouts.count(lot->name)
                   ? LevelNavMesh::BakedFileOf(layouts->folder / (lot->name + ".json"))
                   : std::filesystem::path();
    };
    engine.scenes().Register(kSceneName, engine::Navigation::WithNavMesh(std::move(recipe), source,
                                                                         ParkingLayoutBuilder::NavSettings(), baked));
}

}  // namespace game
