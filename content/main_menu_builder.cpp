/*
 * Puts the main menu scene together: first the shared services, then the showroom behind the menu,
 * then the empty panel layers, which the panel builders fill one after another. The MainMenu
 * component is created on an inactive object, receives its panels from the builders and is
 * switched on last. Register ties this to the scene's name, with a loader for the vehicle models
 * that the showroom needs.
 */
#include "content/main_menu_builder.h"

#include "content/garage_builder.h"
#include "content/level_selection_builder.h"
#include "content/menu_layers.h"
#include "content/menu_panels_builder.h"
#include "content/rating_panel_builder.h"
#include "content/reward_panels_builder.h"
#include "content/scene_services.h"
#include "content/vehicle_template_builder.h"
#include "content/settings_panel_builder.h"
#include "content/controls_panel_builder.h"
#include "content/showroom_builder.h"
#include "content/coin_store_panel_builder.h"
#include "content/store_panel_builder.h"
#include "content/ui_parts.h"
#include "core/scene/engine.h"
#include "frontend/main_menu.h"
#include "frontend/sound_manager.h"
#include "progress/database_manager.h"

namespace game {

namespace {

// The vehicle chosen last, for the backdrop; the first one when that is not in the garage.
const VehicleFile* LastChosen(const std::vector<VehicleFile>& vehicles) {
    if (vehicles.empty()) return nullptr;
    // Without a database the first vehicle stands in for the stored choice.
    const int stored = DatabaseManager::instance ? DatabaseManager::instance->GetCurrentVehicle() : 0;
    // The sign is tested before the cast, as -1 would turn into a huge index. With 3 vehicles, a
    // stored 7 falls back to vehicle 0.
    const bool known = stored >= 0 && static_cast<size_t>(stored) < vehicles.size();
    const VehicleFile& chosen = vehicles[known ? static_cast<size_t>(stored) : 0];
    if (!chosen.refused) return &chosen;
    // The choice was refused, so the first vehicle that was not takes its place.
    for (const VehicleFile& vehicle : vehicles)
        if (!vehicle.refused) return &vehicle;
    // Reached when each vehicle was refused; like an empty list, this gives the backdrop no
    // vehicle.
    return nullptr;
}

}  // namespace

MainMenu* MainMenuBuilder::Build(const GameContent& content) {
    SceneServices::Ensure();
    SceneServices::EnsureSoundHub();
    // A level plays its music lower; back in the menu it is at full volume again.
    if (SoundManager::instance) SoundManager::instance->SetMusicFx(1);

    ShowroomBuilder::Atmosphere();
    CameraRotate* backdrop = ShowroomBuilder::Backdrop(LastChosen(content.vehicles));
    const Showroom showroom = ShowroomBuilder::Garage(content.vehicles);

    engine::GameObject* root = engine::GameObject::Create("MainMenu");
    // Kept inactive so that the menu does not wake before the builders below have set its panels.
    root->SetActive(false);
    auto* menu = root->AddComponent<MainMenu>();
    // The layers must exist before any panel builder runs, since the builders fill them and link
    // buttons from one to another.
    const MenuLayers layers = MenuLayers::Make(UiParts::Canvas("Canvas"), kLoadSeconds);
    MenuPanelsBuilder::Build(layers, *menu, backdrop);
    SettingsPanelBuilder::Build(layers, *menu);
    ControlsPanelBuilder::Build(layers);
    GarageBuilder::Build(layers, showroom, content.vehicles);
    // The player's own levels are read anew each time the menu is built (the lot editor may
    // just have saved one).
    if (content.playerLevels) content.playerLevels->Refresh();
    // Mission levels first, then parking; the flag picks the layer, the shipped level count and
    // the player's folder together, so the two grids cannot mix.
    for (const bool parking : {false, true}) {
        const std::vector<PlayerLevels::Entry> own =
            content.playerLevels ? content.playerLevels->Entries(parking) : std::vector<PlayerLevels::Entry>{};
        // Without player levels the grid is built with no entries of the player's and an empty
        // folder.
        const std::filesystem::path folder = content.playerLevels ? content.playerLevels->Folder(parking) : "";
        LevelSelectionBuilder::Build(parking ? *layers.parkingLevels : *layers.missionLevels, parking,
                                     static_cast<int>((parking ? content.parkingLevelsName : content.levelsName).size()),
                                     layers.garage, layers.loading, own, folder);
    }
    RewardPanelsBuilder::Build(layers);
    RatingPanelBuilder::Build(*layers.rating);
    CoinStorePanelBuilder::Build(layers);
    StorePanelBuilder::Build(layers);
    root->SetActive(true);
    return menu;
}

void MainMenuBuilder::Register(engine::Engine& engine, const GameContent& content) {
    // The content is copied into the recipe, because the menu is built again on later loads, when
    // the caller's object may be gone.
    engine.scenes().Register(kSceneName, engine::SceneRecipe{VehicleTemplateBuilder::ModelsLoader(content.vehicles), [content](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build(content);
                             }});
}

}  // namespace game
