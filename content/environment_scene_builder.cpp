/*
 * Turns EnvironmentData into a tree of objects under one root, and registers each environment file
 * as a scene that does so when loaded. The recipe's prepare step reads the file, the navigation
 * source is drawn from that same data, and the build step passes it to Build. The hooks let the
 * caller add to the objects as they are made. Lighting, sky and fog go into the global
 * RenderSettings, so the environment built last decides them.
 */
#include "content/environment_scene_builder.h"

#include "content/level_nav_mesh.h"
#include "content/mesh_builder.h"
#include "content/prop_kinds.h"
#include "content/street_layout.h"
#include "content/terrain_tint.h"
#include "content/water_guard.h"
#include "content/world_edge.h"
#include "content/world_layers.h"
#include "content/world_materials.h"
#include "content/world_parts.h"
#include "core/scene/engine.h"
#include "core/storage/json_reader.h"
#include "core/system/logger.h"
#include "core/navigation/navigation.h"
#include "core/graphics/render_settings.h"
#include "core/graphics/terrain.h"
#include "core/physics/terrain_collider.h"

#include <algorithm>
#include <map>

namespace game {

using engine::DataError;
using engine::GameObject;
using engine::Transform;

namespace {

void BuildTerrain(Transform* parent, const TerrainData& terrain, const std::vector<VolumeData>& water) {
    GameObject* object = WorldParts::Group(parent, "Terrain");
    object->layer = WorldLayers::Terrain;
    object->transform()->SetLocalPosition(terrain.origin);
    auto* collider = object->AddComponent<engine::TerrainCollider>();
    // Heights the collider refuses end the build with an error, before any ground is drawn.
    if (!collider->SetHeights(terrain.width, terrain.depth, terrain.heights, terrain.cellSize))
        throw DataError("the terrain grid does not fit its heights");
    // Drawn from the same heights it collides with, so a basin or a hill looks as it drives.
    auto drawn = std::make_shared<engine::TerrainData>();
    drawn->width = terrain.width - 1;  // cells between the samples
    drawn->depth = terrain.depth - 1;
    drawn->cellSize = terrain.cellSize;
    drawn->heights = terrain.heights;
    auto* ground = object->AddComponent<engine::Terrain>();
    ground->material = WorldMaterials::Get("Terrain");
    // The tints start from the material's colour, so the material has to be set first.
    drawn->tints = TerrainTint::Of(terrain, water, ground->material->color);
    // Handed over last, when complete: after the move drawn is empty and can no longer be filled
    // in.
    ground->data = std::move(drawn);
}

}  // namespace

// Sets every value, the fog's colour and density even when fog is off, so nothing from the
// previous environment stays behind.
void EnvironmentSceneBuilder::ApplyAtmosphere(const AtmosphereData& atmosphere) {
    auto sky = WorldMaterials::Sky();
    sky->color = atmosphere.sky;
    engine::RenderSettings::SetSkybox(sky);
    engine::RenderSettings::SetAmbientLight(atmosphere.ambient);
    engine::RenderSettings::SetFog(atmosphere.fog);
    engine::RenderSettings::SetFogColor(atmosphere.fogColor);
    engine::RenderSettings::SetFogDensity(atmosphere.fogDensity);
}

engine::NavMeshBuildSettings EnvironmentSceneBuilder::NavSettings() {
    engine::NavMeshBuildSettings settings;
    // At this size an 8 m road is 20 cells across.
    settings.cellSize = 0.4f;  // town roads are 8 m wide; finer cells only cost build time
    // Routes keep the widest vehicle (the 2.55 m bus) on the road: with less, a route along
    // a road's edge has the bus's outer wheels over it.
    settings.agentRadius = kRouteClearance;
    return settings;
}

// Only the roads are added as ground, so routes keep to them and do not cut across the terrain. It
// works from the data alone and needs none of the objects Build makes.
engine::NavMeshSource EnvironmentSceneBuilder::NavSource(const EnvironmentData& data) {
    engine::NavMeshSource source;
    for (const VolumeData& road : data.roads) source.AddBox(road.center, road.size, road.yaw);
    for (const PropData& prop : data.props) {
        const PropKind* kind = FindPropKind(prop.kind);
        if (!kind || kind->knockOver) continue;  // the bus drives through what it can knock over
        // A prop's position is at its foot, while an obstacle is given by its centre, hence half
        // the height: a prop 3 m tall at height 0 gets its centre at 1.5.
        engine::Vector3 center = prop.pose.position + engine::Vector3{0, kind->size.y / 2, 0};
        source.AddObstacle(center, kind->size, prop.pose.rotation.y);
    }
    return source;
}

// Leaves the data as it is: props and pedestrians that need lifting are copied first. Each hook
// may be empty and is then skipped.
GameObject* EnvironmentSceneBuilder::Build(const EnvironmentData& data, const WorldHooks& hooks) {
    GameObject* root = WorldParts::Group(nullptr, kRootName);
    Transform* top = root->transform();
    ApplyAtmosphere(data.atmosphere);
    Transform* lights = WorldParts::Group(top, "Lights")->transform();
    for (const LightData& light : data.lights) WorldParts::Light(lights, light);

    BuildTerrain(top, data.terrain, data.water);
    Transform* roads = WorldParts::Group(top, "Roads")->transform();
    for (const VolumeData& road : data.roads) WorldParts::Road(roads, road, &data.roads);
    MeshBuilder streets;
    StreetLayout::Add(streets, data);
    // When the layout adds nothing there is no mesh, and no Streets object is made.
    if (auto mesh = streets.Build()) WorldParts::MadeMesh(top, "Streets", std::move(mesh), WorldLayers::Road);
    Transform* water = WorldParts::Group(top, "Water")->transform();
    for (const VolumeData& volume : data.water) WorldParts::Water(water, volume, &data.terrain);
    WaterGuard::Raise(top, data);

    GameObject* boundary = WorldParts::Volume(top, data.boundary, "Untagged", WorldLayers::IgnoreRaycast, true);
    if (hooks.boundary) hooks.boundary(*boundary);
    WorldEdge::Raise(top, data);

    Transform* props = WorldParts::Group(top, "Props")->transform();
    for (const PropData& prop : data.props) {
        // What stands fixed beside a town road stands on its pavement, not sunk into it.
        PropData placed = prop;
        const PropKind* kind = FindPropKind(prop.kind);
        // What can be knocked over keeps the height from the file.
        if (kind && !kind->knockOver) placed.pose.position.y += StreetLayout::LiftOntoPavement(data, prop.pose.position);
        GameObject* object = WorldParts::Prop(props, placed);
        // The hook receives the prop as the file has it, while the object itself may stand higher
        // by the pavement's lift.
        if (hooks.prop) hooks.prop(*object, prop);
    }
    Transform* pedestrians = WorldParts::Group(top, "Pedestrians")->transform();
    for (const PedestrianData& pedestrian : data.pedestrians) {
        // Walking on a pavement, not through it.
        PedestrianData walking = pedestrian;
        walking.pose.position.y += StreetLayout::LiftOntoPavement(data, pedestrian.pose.position);
        // Each point is lifted by what lies under it, as a path may lead from a pavement onto the
        // road and back.
        for (engine::Vector3& point : walking.path) point.y += StreetLayout::LiftOntoPavement(data, point);
        GameObject* group = WorldParts::Pedestrian(pedestrians, walking);
        // "Figure" and "Body" are the names WorldParts::Pedestrian has to give these children.
        // They are used without a check when the hook is set, so renaming one means changing it
        // here too.
        Transform* figure = group->transform()->Find("Figure");
        if (hooks.pedestrian) hooks.pedestrian(*figure->gameObject(), *figure->Find("Body")->gameObject());
    }
    GameObject* coins = WorldParts::Coins(top, data.coins);
    if (hooks.coins) hooks.coins(*coins);
    Transform* triggers = WorldParts::Group(top, "Triggers")->transform();
    for (const TriggerData& trigger : data.triggers) WorldParts::Trigger(triggers, trigger);

    // Comes last, so the hook finds every part of the environment in place.
    if (hooks.environment) hooks.environment(*root, data);
    return root;
}

std::vector<std::string> EnvironmentSceneBuilder::Register(engine::Engine& engine, const std::filesystem::path& folder,
                                                           WorldHooks hooks) {
    // Sorts by number, as a folder is listed in no fixed order: the scene for 2 is registered
    // before the one for 10.
    std::map<int, std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened does not throw: the loop is skipped, the
    // error is logged below and the list of names comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        int number = EnvironmentNumberOf(entry.path());
        // Files with another form of name give -1 and are passed over.
        if (number > 0) files[number] = entry.path();
    }
    if (error) engine::Logger::Error("Environment folder " + folder.string() + " cannot be read: " + error.message());

    std::vector<std::string> names;
    for (const auto& [number, path] : files) {
        // The steps run after Register has returned, so they hold their own copies of the path and
        // hooks. The assets folder is the parent of the one given, "assets" for
        // "assets/environments". The folder must come without a closing slash, as parent_path
        // would then only remove the slash.
        engine::SceneRecipe recipe;
        // A broken file throws: the scene system fails the load and logs it once.
        recipe.prepare = [path = path, assets = folder.parent_path()](const std::function<void(float)>&)
            -> engine::SceneRecipe::Prepared {
            WorldMaterials::LoadAssets(assets);
            // The data travels on as a pointer without its type. The build step and the navigation
            // source cast it back unchecked, so all three have to name EnvironmentData.
            return std::make_shared<EnvironmentData>(ReadEnvironmentData(path));
        };
        recipe.build = [hooks](engine::Scene&, const engine::SceneRecipe::Prepared& prepared) {
            Build(*std::static_pointer_cast<EnvironmentData>(prepared), hooks);
        };
        // Has to come before the registration, which takes the scene's name from names.back().
        names.push_back(SceneName(number));
        engine.scenes().Register(
            names.back(), engine::Navigation::WithNavMesh(
                              std::move(recipe),
                              [](const engine::SceneRecipe::Prepared& prepared) {
                                  return NavSource(*std::static_pointer_cast<EnvironmentData>(prepared));
                              },
                              NavSettings(),
                              [baked = LevelNavMesh::BakedFileOf(path)](const engine::SceneRecipe::Prepared&) {
                                  return baked;
                              }));
    }
    return names;
}

}  // namespace game
