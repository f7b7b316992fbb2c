/*
 * Builds the game's content from the asset folder and gathers the resulting names in one
 * GameContent. A single set of hooks is made first and passed to the environment, mission, parking
 * and player-level code, which is how the world objects those build get their gameplay components.
 * Registration runs in a fixed order: the level and vehicle lists are filled, then the gameplay,
 * parking, editor and menu builders receive the filled content. PlayedLevels later joins the
 * shipped and player-made names into one numbering.
 */
#include "content/game_scenes.h"

#include "content/environment_scene_builder.h"
#include "content/loading_pictures.h"
#include "content/gameplay_scene_builder.h"
#include "content/lot_editor_builder.h"
#include "content/main_menu_builder.h"
#include "content/mission_layout_builder.h"
#include "content/parking_layout_builder.h"
#include "content/parking_scene_builder.h"
#include "content/player_levels.h"
#include "content/prop_kinds.h"
#include "content/start_scene_builder.h"
#include "content/vehicle_template_builder.h"
#include "content/world_hooks.h"
#include "content/world_materials.h"

#include "core/scene/engine.h"
#include "core/physics/collider.h"
#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"
#include "gameplay/coins_rotator.h"
#include "gameplay/environment_load_call_back.h"
#include "gameplay/item_script.h"
#include "gameplay/level_info.h"
#include "gameplay/police_hit_detect.h"
#include "gameplay/police_man_walker.h"
#include "gameplay/prop_script.h"

namespace game {

namespace {

// The vector's range constructor converts pointer by pointer, so order and length are kept and an
// empty list stays empty.
template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

// Templates are built inactive, so the descriptor's Awake (which stills the passengers)
// runs once every field is filled. A parking layout leaves the mission parts empty.
void AddLevelInfo(engine::GameObject& root, const LayoutParts& parts) {
    auto* info = root.AddComponent<LevelInfo>();
    info->levelTime = parts.levelTime;
    info->levelReward = parts.levelReward;
    info->EnvNo = parts.EnvNo;
    info->cutScene = parts.cutScene;
    info->objective = parts.objective;
    info->dusk = parts.dusk;
    info->truckStartPos = parts.truckStartPos;
    info->truckCutsecenePos = parts.truckCutsecenePos;
    info->truckEndPos = parts.truckEndPos;
    info->camStartPos = parts.camStartPos;
    info->camEndPos = parts.camEndPos;
    // The lists hold raw pointers in the parts and engine references in the component, hence the
    // conversion; an entry keeps its index.
    info->animalLoadingPos = Refs(parts.animalLoadingPos);
    info->animalUnloadingPos = Refs(parts.animalUnloadingPos);
    info->animalEndPos = Refs(parts.animalEndPos);
    info->animals = Refs(parts.animals);
    info->parkingPoint = parts.parkingPoint;
    info->pickUpPoint = parts.pickUpPoint;
    info->starttoPick = parts.starttoPick;
    info->picktodrop = parts.picktodrop;
}

WorldHooks GameplayHooks() {
    WorldHooks hooks;
    hooks.prop = [](engine::GameObject& prop, const PropData& data) {
        // A null kind is accepted: the prop then simply gets no script, just like a kind that
        // can't be knocked over.
        const PropKind* kind = FindPropKind(data.kind);
        if (kind && kind->knockOver) prop.AddComponent<PropScript>();
    };
    // Two objects take part: the walker moves with the figure, while hit detection sits on the
    // body.
    hooks.pedestrian = [](engine::GameObject& figure, engine::GameObject& body) {
        figure.AddComponent<PoliceManWalker>();
        body.AddComponent<PoliceHitDetect>();
    };
    hooks.coins = [](engine::GameObject& coins) { coins.AddComponent<CoinsRotator>(); };
    hooks.boundary = [](engine::GameObject& boundary) { boundary.AddComponent<ItemScript>(); };
    hooks.environment = [](engine::GameObject& root, const EnvironmentData&) {
        // The component is told its own object, so env is the root of the environment it was added
        // to.
        root.AddComponent<EnvironmentLoadCallBack>()->env = &root;
    };
    hooks.layout = AddLevelInfo;
    return hooks;
}

}  // namespace

// Position is the vehicle number: "bus" is 0 and "shuttle" is 4, so reordering the list changes
// which vehicle a number means. The list is built on the first call and the reference stays valid
// afterwards.
const std::vector<std::string>& VehicleNames() {
    static const std::vector<std::string> names{"bus", "minibus", "schoolbus", "coach", "shuttle"};
    return names;
}

std::vector<std::string> GameContent::PlayedLevels(bool parking) const {
    // This is a copy, so the shipped list keeps its size. With 10 shipped missions and 2 playable
    // player levels, the player's take indices 10 and 11, matching playerLevelsFrom in the
    // gameplay scene.
    std::vector<std::string> names = parking ? parkingLevelsName : levelsName;
    if (playerLevels)
        for (std::string& name : playerLevels->LayoutNames(parking)) names.push_back(std::move(name));
    return names;
}

GameContent RegisterGameScenes(engine::Engine& engine, const std::filesystem::path& assetsDir) {
    StartSceneBuilder::Register(engine);
    WorldMaterials::SetAssetsFolder(assetsDir);
    const WorldHooks hooks = GameplayHooks();
    GameContent content;
    content.environments = EnvironmentSceneBuilder::Register(engine, assetsDir / "environments", hooks);
    // Filled by the mission registration through the pointer, then moved into the loading
    // pictures, so those two calls must stay in this order.
    std::vector<int> levelWorlds;
    content.levelsName = MissionLayoutBuilder::Register(assetsDir / "levels" / "mission", hooks, &levelWorlds);
    LoadingPictures::Set(assetsDir, std::move(levelWorlds));
    ParkingLayoutBuilder::Catalogue parking = ParkingLayoutBuilder::Load(assetsDir / "levels" / "parking");
    ParkingLayoutBuilder::Register(parking, hooks);
    // The names are copied out here because the catalogue itself is moved into the parking scene's
    // registration further down.
    content.parkingLevelsName = parking.names;
    content.vehicles = VehicleTemplateBuilder::Register(assetsDir / "vehicles", VehicleNames());
    content.playersNames = VehicleTemplateBuilder::Names(content.vehicles);
    // Shared, because the gameplay recipe keeps its own copy of the content: copies still point at
    // the same player levels, and PlayedLevels asks them anew whenever that scene is built.
    content.playerLevels = std::make_shared<PlayerLevels>(assetsDir, engine.dataDir(), hooks);
    content.playerLevels->Refresh();
    // The recipe captures the content by value at this point, so a list filled after this call
    // would not reach the gameplay scene.
    GameplaySceneBuilder::Register(engine, content);
    ParkingSceneBuilder::Register(engine, content, std::move(parking));
    LotEditorBuilder::Register(engine, content);
    // Last, with every level list filled: the menu unlocks only the levels that exist.
    MainMenuBuilder::Register(engine, content);
    return content;
}

}  // namespace game
