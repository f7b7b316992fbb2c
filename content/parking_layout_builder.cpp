/*
 * Loads the parking levels, builds their lots and works out how a vehicle should approach the bay.
 * Load fills a catalogue, Register makes a template from each layout in it, and a template's build
 * step runs Build, then passes what FindParts collects to the layout hook. The catalogue and the
 * templates share the same data objects. The navigation source and the approach points come
 * straight from that data and need no built scene.
 */
#include "content/parking_layout_builder.h"

#include "content/level_data.h"
#include "content/environment_data.h"
#include "content/world_edge.h"
#include "content/world_layers.h"
#include "content/world_parts.h"
#include "core/scene/game_object.h"
#include "core/scene/resources.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::GameObject;
using engine::PrimitiveKind;
using engine::Transform;

namespace {

// Floor markings, thin enough to drive over and stacked so they do not flicker.
constexpr float kBayMarking = 0.03f;
// Both plates rest on the floor, so their tops lie at 0.08 and 0.03: the lit plate covers the bay
// marking without sharing a surface with it.
constexpr float kSuccessPlate = 0.08f;

// Metres a route keeps from barriers and the lot's edge. A bus takes a corner on a circle
// of some 8 m, well inside the route's corner, and its rear wheels run inside its front.
constexpr float kRouteClearance = 5.0f;

GameObject* Spot(Transform* parent, const ParkingSpotData& spot) {
    const engine::Vector3 size = spot.zone.size;
    GameObject* object = WorldParts::Place(parent, ParkingLayoutBuilder::kParkingPoint, spot.zone.pose);
    object->layer = WorldLayers::IgnoreRaycast;
    // The first child, lit once the vehicle is in.
    GameObject* marker = WorldParts::Group(object->transform(), ParkingLayoutBuilder::kSuccessMarker);
    // The marker group has to be created before anything else under the spot, as it is expected to
    // be the first child.
    WorldParts::AddMesh(*marker, PrimitiveKind::Box, {size.x, kSuccessPlate, size.z}, "Parked", {0, kSuccessPlate / 2, 0});
    marker->SetActive(false);
    WorldParts::AddMesh(*object, PrimitiveKind::Box, {size.x, kBayMarking, size.z}, "Bay", {0, kBayMarking / 2, 0});
    // Puts the finish zone flush with the bay's far end. In a bay 14 long with a finish depth of
    // 4, its centre is at 7 - 2 = 5 and it reaches from 3 to 7.
    const ZoneData finish{PoseData{{0, 0, size.z / 2 - spot.finishDepth / 2}, {}}, {size.x, size.y, spot.finishDepth}};
    WorldParts::Zone(object->transform(), ParkingLayoutBuilder::kFinish, finish, ParkingLayoutBuilder::kFinishTag);
    return object;
}

// Grass round the lot and the world's edge beyond it (a fence, rows of trees), so the lot
// does not float in the sky's haze. Only to look at: no colliders, nothing to navigate.
void Surroundings(Transform* top, const ParkingLevelData& data) {
    // Without a slab the limits below would stay infinite, and so would the grass made from them.
    if (data.ground.empty()) return;
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY, lowestTop = INFINITY;
    for (const VolumeData& slab : data.ground) {
        const engine::Quaternion turn = engine::Quaternion::Euler(0, slab.yaw, 0);
        // Turned corners are measured, not the bare size, as yaw changes the outline: a slab 10 by
        // 20 turned by 90 degrees covers 20 by 10.
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                const engine::Vector3 corner = slab.center + turn * engine::Vector3{sx * slab.size.x, 0, sz * slab.size.z};
                minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
                minZ = std::min(minZ, corner.z), maxZ = std::max(maxZ, corner.z);
            }
        lowestTop = std::min(lowestTop, slab.center.y + slab.size.y / 2);
    }
    constexpr float kFenceMargin = 12.0f;   // metres from the lot's outline to the fence
    constexpr float kGrassReach = 400.0f;   // metres of grass each way, out to the fog
    constexpr float kGrassBelow = 0.12f;    // under the lot's lowest top, so its edges show
    constexpr float kGrassThickness = 0.1f;
    // With the lowest top at 0, the grass surface lies at -0.12 and the centre of its box at
    // -0.17.
    const float grassTop = lowestTop - kGrassBelow;
    GameObject* grass = WorldParts::Place(top, ParkingLayoutBuilder::kSurroundings,
                                          PoseData{{(minX + maxX) / 2, grassTop - kGrassThickness / 2, (minZ + maxZ) / 2}, {}});
    WorldParts::AddMesh(*grass, PrimitiveKind::Box, {maxX - minX + 2 * kGrassReach, kGrassThickness, maxZ - minZ + 2 * kGrassReach},
                        "Terrain");
    EnvironmentData edge;
    edge.boundary = {"Boundary", {(minX + maxX) / 2, grassTop, (minZ + maxZ) / 2},
                     {maxX - minX + 2 * kFenceMargin, 1, maxZ - minZ + 2 * kFenceMargin}, 0};
    edge.terrain.origin = {0, grassTop, 0};
    WorldEdge::Raise(grass->transform(), edge);
}

GameObject* Child(const GameObject& root, const char* name) {
    Transform* found = root.transform()->Find(name);
    return found ? found->gameObject() : nullptr;
}

}  // namespace

// Null has two meanings here: the level number is out of range, or the level is listed but its
// layout failed to load.
std::shared_ptr<ParkingLevelData> ParkingLayoutBuilder::Catalogue::Find(int level) const {
    if (level < 0 || level >= static_cast<int>(names.size())) return nullptr;
    auto found = layouts.find(names[static_cast<size_t>(level)]);
    return found == layouts.end() ? nullptr : found->second;
}

ParkingLayoutBuilder::Catalogue ParkingLayoutBuilder::Load(const std::filesystem::path& folder) {
    Catalogue catalogue;
    catalogue.folder = folder;
    if (!LoadLevelList(folder / kLevelList, catalogue.names)) return {};
    // A layout that fails keeps its place in `names`, so the numbers of the levels after it do not
    // shift.
    for (const std::string& name : catalogue.names) {
        auto data = std::make_shared<ParkingLevelData>();
        if (LoadParkingLevelData(folder / (name + ".json"), *data)) catalogue.layouts[name] = data;  // else logged
    }
    return catalogue;
}

void ParkingLayoutBuilder::Register(const Catalogue& catalogue, WorldHooks hooks) {
    // The template holds the catalogue's own object, so a change made to a layout through Find
    // shows in the next instance built.
    for (const auto& [name, data] : catalogue.layouts) engine::Resources::Register(kResourcePrefix + name, Template(data, hooks));
}

void ParkingLayoutBuilder::Build(GameObject& root, const ParkingLevelData& data) {
    Transform* top = root.transform();
    WorldParts::Place(top, kTruckStartPos, data.truckStart);
    Transform* ground = WorldParts::Group(top, kGround)->transform();
    for (const VolumeData& slab : data.ground) WorldParts::Road(ground, slab);
    Transform* barriers = WorldParts::Group(top, kBarriers)->transform();
    for (const VolumeData& barrier : data.barriers) WorldParts::Barrier(barriers, barrier);
    // The bay starts inactive, with its marker and finish zone beneath it, and has to be switched
    // on before it can be seen or entered.
    Spot(top, data.spot)->SetActive(false);
    Surroundings(top, data);
}

// Fills only what a parking level has; the passenger, camera and route fields keep their defaults.
LayoutParts ParkingLayoutBuilder::FindParts(const GameObject& root, const ParkingLevelData& data) {
    LayoutParts parts;
    parts.levelTime = data.levelTime;
    parts.levelReward = data.levelReward;
    parts.objective = data.objective;
    GameObject* start = Child(root, kTruckStartPos);
    parts.truckStartPos = start ? start->transform() : nullptr;
    parts.parkingPoint = Child(root, kParkingPoint);
    return parts;
}

engine::ObjectTemplate ParkingLayoutBuilder::Template(std::shared_ptr<const ParkingLevelData> data, WorldHooks hooks) {
    engine::ObjectTemplate layout;
    // Read before the lambda below takes `data` by move, after which the pointer is null.
    layout.name = data->name;
    layout.build = [data = std::move(data), hooks = std::move(hooks)](GameObject& root) {
        Build(root, *data);
        if (hooks.layout) hooks.layout(root, FindParts(root, *data));
    };
    return layout;
}

// Positions are the layout's own, with no root pose applied, so the result fits a layout whose
// root stands unturned at the origin. The grass and fence are left out, which keeps routes on the
// lot.
engine::NavMeshSource ParkingLayoutBuilder::NavSource(const ParkingLevelData& data) {
    engine::NavMeshSource source;
    for (const VolumeData& slab : data.ground) source.AddBox(slab.center, slab.size, slab.yaw);
    for (const VolumeData& barrier : data.barriers) source.AddObstacle(barrier.center, barrier.size, barrier.yaw);
    return source;
}

namespace {

// Points from the bay's entrance towards its finish. Height is dropped before normalizing, so a
// tilted bay still gives a level unit vector.
engine::Vector3 SpotAxis(const ParkingSpotData& spot) {
    engine::Vector3 axis = spot.zone.pose.Rotation() * engine::Vector3::forward();
    axis.y = 0;
    return axis.normalized();
}

}  // namespace

// Mirrors the finish zone's centre to the other end of the bay. With a length of 14 and a finish
// depth of 4 it lies 5 before the centre, so 2 inside the near edge.
engine::Vector3 ParkingLayoutBuilder::EntrancePoint(const ParkingSpotData& spot) {
    const float halfLength = spot.zone.size.z / 2 - spot.finishDepth / 2;
    return spot.zone.pose.position - SpotAxis(spot) * halfLength;
}

// Tells whether a vehicle stands before the entrance, on the bay's line, with its back to the bay.
// `axis` must be a level unit vector, as SpotAxis gives; `facing` may have any length. With the
// entrance at the origin and the axis along +z, a vehicle at (0.5, 0, -6) facing -z has ahead -6,
// aside 0.5 and outwards 1, so the answer is true.
bool ParkingLayoutBuilder::BacksIntoSpot(engine::Vector3 at, engine::Vector3 facing, engine::Vector3 entrance,
                                         engine::Vector3 axis) {
    constexpr float kAside = 1.0f;     // metres off the spot's line
    constexpr float kFacing = 0.985f;  // cosine: within 10 degrees of facing straight out
    const engine::Vector3 from{at.x - entrance.x, 0, at.z - entrance.z};
    const float ahead = from.x * axis.x + from.z * axis.z;
    // The flat cross product with a unit axis is the distance from the line, whichever side the
    // vehicle is on.
    const float aside = std::abs(from.x * axis.z - from.z * axis.x);
    const float flatLength = std::sqrt(facing.x * facing.x + facing.z * facing.z);
    // A vehicle pointing straight up or down has no heading, and the division below would fail on
    // it.
    if (flatLength < 1e-3f) return false;
    const float outwards = -(facing.x * axis.x + facing.z * axis.z) / flatLength;
    return ahead < 0 && aside < kAside && outwards > kFacing;
}

// Lies on the same line as the entrance, farther out, so that a vehicle going from here to the
// entrance is already straight.
engine::Vector3 ParkingLayoutBuilder::RunUpPoint(const ParkingSpotData& spot) {
    return EntrancePoint(spot) - SpotAxis(spot) * kRunUp;
}

engine::NavMeshBuildSettings ParkingLayoutBuilder::NavSettings() {
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.25f;  // lanes between barriers are a few metres wider than the bus
    // The clearance is taken from both sides of a lane, so one that is 10 metres wide or less has
    // no room for a route.
    settings.agentRadius = kRouteClearance;
    return settings;
}

}  // namespace game
