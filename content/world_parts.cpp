/*
 * Turns level data into trees of game objects: the object itself takes pose, tag, layer and box
 * collider, while child objects carry what is drawn. Box-shaped things share one step that poses
 * the object and gives it its collider; the builder then hangs scaled primitives, a made mesh or a
 * model's nodes under it. Materials and models are fetched by name from one shared store, so a
 * builder swaps the material a renderer points to and leaves the shared one alone. Order matters:
 * a primitive copies its object's layer at the moment it is added, and a walker needs its path
 * before it starts.
 */
#include "content/world_parts.h"

#include "content/lane_markings.h"
#include "content/model_parts.h"
#include "content/prop_kinds.h"
#include "content/road_embankment.h"
#include "content/street_layout.h"
#include "content/water_surface.h"
#include "content/world_layers.h"
#include "content/world_materials.h"
#include "core/graphics/animator.h"
#include "core/physics/box_collider.h"
#include "core/graphics/camera.h"
#include "core/storage/json_reader.h"
#include "core/graphics/light.h"
#include "gameplay/goal_beacon.h"
#include "platform/vehicle/move_animation_switch.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"
#include "progress/static_objects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace game {

using engine::DataError;
using engine::GameObject;
using engine::PrimitiveKind;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kMarkerFloor = 0.05f;  // thickness of floor markings

// Both values are local, so the object follows its parent when that moves; without a parent they
// are world values.
GameObject* Posed(Transform* parent, std::string name, const Vector3& position, const Quaternion& rotation) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalRotation(rotation);
    return object;
}

// Yaw turns about the vertical axis in degrees, the unit Euler also gets where a coin is stood on
// its rim with 90.
GameObject* Posed(Transform* parent, std::string name, const Vector3& position, float yaw) {
    return Posed(parent, std::move(name), position, Quaternion::Euler(0, yaw, 0));
}

// Size and centre are in the object's own space. The builders scale only the drawn child and leave
// this object unscaled, so the numbers stay metres; a scale on the object itself would stretch the
// collider too.
engine::BoxCollider* AddBox(GameObject& object, const Vector3& size, const Vector3& center, bool trigger) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(trigger);
    return box;
}

}  // namespace

GameObject* WorldParts::Group(Transform* parent, std::string name) { return GameObject::Create(std::move(name), parent); }

GameObject* WorldParts::Place(Transform* parent, std::string name, const PoseData& pose) {
    return Posed(parent, std::move(name), pose.position, pose.Rotation());
}

// The size becomes the child's scale, so it is the drawn size only for a primitive one unit large.
// The caller corrects for others, as Beacon halves the height of its cylinder.
GameObject* WorldParts::AddMesh(GameObject& object, PrimitiveKind primitive, Vector3 size, std::string_view material,
                                Vector3 offset) {
    GameObject* mesh = GameObject::Create("Mesh", object.transform());
    // Copied once: changing the object's layer afterwards does not reach this child, so set it
    // before the call.
    mesh->layer = object.layer;
    mesh->transform()->SetLocalPosition(offset);
    mesh->transform()->SetLocalScale(size);
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->primitive = primitive;
    renderer->SetMaterial(WorldMaterials::Get(material));
    return mesh;
}

// The origin is the middle of the volume, so its bottom lies at -size.y / 2 for anything hung
// under it. Zone and Prop differ: their origin is on the floor and the box is raised by half its
// height.
GameObject* WorldParts::Volume(Transform* parent, const VolumeData& volume, std::string_view tag, int layer,
                               bool trigger) {
    GameObject* object = Posed(parent, volume.name, volume.center, volume.yaw);
    object->tag = std::string(tag);
    object->layer = layer;
    AddBox(*object, volume.size, Vector3::zero(), trigger);
    return object;
}

GameObject* WorldParts::Road(Transform* parent, const VolumeData& volume, const std::vector<VolumeData>* crossing) {
    GameObject* road = Volume(parent, volume, "Untagged", WorldLayers::Road, false);
    AddMesh(*road, PrimitiveKind::Box, volume.size, "Road");
    LaneMarkings::LeaveOut throughJunctions;
    if (crossing) {
        // Clear of the other road and of the stop line and zebra before it.
        constexpr float kClearance = StreetLayout::kStopLineWidth + StreetLayout::kZebraSetBack + StreetLayout::kZebraLength + 0.5f;
        // The markings are tested in the road's own unturned space, while the other roads are
        // given in the parent's; turning by the yaw and adding the centre brings a point across.
        const Quaternion turn = Quaternion::Euler(0, volume.yaw, 0);
        // Holds the road by reference and the list by pointer, so it must not be kept longer than
        // the caller's data.
        throughJunctions = [&volume, crossing, turn](Vector3 from, Vector3 to) {
            for (const VolumeData& other : *crossing) {
                // The road is told from the others by address, so pass the very element of the
                // list. A copy would count as a crossing road lying on top of this one and take
                // out its whole centre line.
                if (&other == &volume) continue;
                for (float share : {0.0f, 0.5f, 1.0f}) {  // both ends and the middle
                    // A piece from z = 4 to z = 7 is tested at 4, 5.5 and 7, so a road that
                    // crosses its middle is noticed even when both ends are clear.
                    const Vector3 p = volume.center + turn * Vector3::Lerp(from, to, share);
                    // One point too near drops the whole piece. Only x and z are passed, so a
                    // point's height plays no part.
                    if (RoadEmbankment::DistanceOutside(other, p.x, p.z) < kClearance) return true;
                }
            }
            return false;
        };
    }
    // Without a crossing list the test is left empty. A null mesh means there is nothing to paint,
    // and the road gets no markings child.
    if (auto paint = LaneMarkings::Along(volume.size, WorldMaterials::Get("LaneMarking"), throughJunctions))
        MadeMesh(road->transform(), "LaneMarkings", std::move(paint), road->layer);
    return road;
}

GameObject* WorldParts::MadeMesh(Transform* parent, std::string name, std::shared_ptr<engine::Mesh> mesh, int layer) {
    // The name is copied here because the renderer takes the original by move further down; moving
    // it here would leave meshName empty.
    GameObject* object = GameObject::Create(name, parent);
    object->layer = layer;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->primitive = PrimitiveKind::Mesh;
    renderer->meshName = std::move(name);
    renderer->mesh = std::move(mesh);
    renderer->castShadows = false;
    return object;
}

GameObject* WorldParts::Barrier(Transform* parent, const VolumeData& volume) {
    GameObject* barrier = Volume(parent, volume, "Barrier", WorldLayers::Props, false);
    // One no bigger than a traffic cone looks like one (it still collides as its box).
    const PropKind* cone = FindPropKind("cone");
    // All three sides must fit, so a post as thin as a cone but taller is drawn as a barrier. If
    // the cone kind is not found, the test is false and the pointer is not touched.
    const bool coneSized = cone && volume.size.x <= cone->size.x && volume.size.y <= cone->size.y && volume.size.z <= cone->size.z;
    // Drawn at the volume's size, not the cone's own, so the picture matches the collider.
    if (coneSized) AddMesh(*barrier, cone->primitive, volume.size, cone->material);
    else AddMesh(*barrier, PrimitiveKind::Box, volume.size, "Barrier");
    return barrier;
}

GameObject* WorldParts::Water(Transform* parent, const VolumeData& volume, const TerrainData* ground) {
    // A trigger, so the vehicle passes into the water and is reported instead of stopped by it.
    GameObject* water = Volume(parent, volume, StaticObjects::WaterTag, WorldLayers::Water, true);
    GameObject* surface =
        MadeMesh(water->transform(), "Mesh", WaterSurface::Grid(volume, ground, WorldMaterials::Water()), water->layer);
    // Named on the renderer too: the level controller finds the material it scrolls there.
    surface->GetComponent<engine::MeshRenderer>()->SetMaterial(WorldMaterials::Water());
    return water;
}

GameObject* WorldParts::Zone(Transform* parent, std::string name, const ZoneData& zone, std::string_view tag) {
    GameObject* object = Place(parent, std::move(name), zone.pose);
    object->tag = std::string(tag);
    // Set before the marker and the beacon are added, since both take their layer from this
    // object.
    object->layer = WorldLayers::IgnoreRaycast;
    // The pose is the zone's floor centre, where the vehicle parks.
    AddBox(*object, zone.size, {0, zone.size.y / 2, 0}, true);
    // Raised by half its thickness, the marker fills 0 to 0.05 m and rests on the floor instead of
    // sinking into it.
    AddMesh(*object, PrimitiveKind::Box, {zone.size.x, kMarkerFloor, zone.size.z}, "Zone", {0, kMarkerFloor / 2, 0});
    Beacon(*object, zone.size);
    return object;
}

GameObject* WorldParts::Beacon(GameObject& zone, Vector3 size) {
    GameObject* beacon = GameObject::Create("Beacon", zone.transform());
    beacon->layer = zone.layer;
    // The column starts above a bus's roof, so the zone's floor and the bus in it stay clear.
    // The unit cylinder is two high: the scale's y is half the height.
    const float width = std::max(2.0f, std::min(size.x, size.z) * 0.5f);
    // With base 4.5 and top 30 the column is 25.5 m long: y scale 12.75, centre at 4.5 + 12.75 =
    // 17.25, so it ends exactly at kBeaconHeight.
    const float length = kBeaconHeight - kBeaconBase;
    GameObject* column =
        AddMesh(*beacon, PrimitiveKind::Cylinder, {width, length / 2, width}, "Beacon", {0, kBeaconBase + length / 2, 0});
    // A bright frame just outside the zone's edges, which the beacon pulses outwards.
    GameObject* ring = Posed(beacon->transform(), "Ring", {0, kMarkerFloor * 2, 0}, Quaternion::identity());
    ring->layer = zone.layer;
    constexpr float kBar = 0.35f;
    // Centre lines of the bars. For a zone 4 m wide x is 2 + 0.35 = 2.35, and the bar covers 2.175
    // to 2.525, leaving a gap of 0.175 m beside the zone. The front and back bars are 2 * 2.35 +
    // 0.35 = 5.05 m long and so reach 2.525 as well, which closes the corners.
    const float x = size.x / 2 + kBar, z = size.z / 2 + kBar;
    for (const auto& [offset, bar] : {std::pair{Vector3{0, 0, z}, Vector3{2 * x + kBar, kMarkerFloor, kBar}},
                                      std::pair{Vector3{0, 0, -z}, Vector3{2 * x + kBar, kMarkerFloor, kBar}},
                                      std::pair{Vector3{x, 0, 0}, Vector3{kBar, kMarkerFloor, 2 * z}},
                                      std::pair{Vector3{-x, 0, 0}, Vector3{kBar, kMarkerFloor, 2 * z}}})
        AddMesh(*ring, PrimitiveKind::Box, bar, "BeaconRing", offset);
    auto* goal = beacon->AddComponent<GoalBeacon>();
    // The four bars hang under one transform, so the beacon can move or scale the frame as a
    // whole.
    goal->ring = ring->transform();
    goal->column = column->GetComponent<engine::MeshRenderer>();
    // Half the longer side: a zone of 4 by 12 m gives 6, the distance from its centre to its
    // farther edge.
    goal->fadeTo = std::max(size.x, size.z) / 2;
    return beacon;
}

GameObject* WorldParts::Trigger(Transform* parent, const TriggerData& trigger) {
    GameObject* object = Volume(parent, trigger.volume, trigger.tag, WorldLayers::IgnoreRaycast, true);
    if (trigger.tag == StaticObjects::AreaTriggerTag) {
        // Made before anything else is hung under the trigger, because it is looked for as the
        // first child; add further children after it.
        GameObject* reveal = GameObject::Create("Reveal", object->transform());
        // Measured from the middle of the volume: one 4 m high puts the marker's centre at -2 +
        // 0.05 = -1.95, its underside 0.025 m above the bottom.
        AddMesh(*reveal, PrimitiveKind::Box, {trigger.volume.size.x, kMarkerFloor, trigger.volume.size.z}, "Marker",
                {0, -trigger.volume.size.y / 2 + kMarkerFloor, 0});
        reveal->SetActive(false);
    }
    return object;
}

GameObject* WorldParts::Prop(Transform* parent, const PropData& prop) {
    const PropKind* kind = FindPropKind(prop.kind);  // checked by the loader
    // Thrown before any object is created, so a bad kind leaves nothing half built in the scene.
    if (!kind) throw DataError("unknown prop kind '" + prop.kind + "'");
    GameObject* object = Place(parent, kind->name, prop.pose);
    object->layer = WorldLayers::Props;
    Vector3 center{0, kind->size.y / 2, 0};
    // Kinds that can be knocked over get a trigger, which does not stop the vehicle; the others
    // are solid.
    AddBox(*object, kind->size, center, kind->knockOver);
    // A model's nodes are variants: one per prop, chosen by where it stands.
    const auto model = WorldMaterials::ModelNamed("prop-" + kind->name);
    if (model && !model->nodes.empty()) {
        // The world position, not the local one, so the same prop under a parent placed elsewhere
        // may show another variant.
        const Vector3 at = object->transform()->position();
        // A prop at x = 2, z = 4 gives 6 + 20 = 26, and with four nodes 26 % 4 picks the third.
        // The absolute value comes first because converting a negative float to an unsigned type
        // is undefined. Adding a node to the model reshuffles the props already placed.
        const size_t pick = static_cast<size_t>(std::fabs(at.x * 3.0f + at.z * 5.0f)) % model->nodes.size();
        ModelParts::Add(*object, model->nodes[pick], "Mesh");
    } else {
        AddMesh(*object, kind->primitive, kind->size, kind->material, center);
    }
    return object;
}

namespace {

// Shirts and trousers in a few colours, chosen by where the figure stands so a level looks
// the same every time it is played.
constexpr engine::Color kShirts[] = {{0.85f, 0.25f, 0.22f, 1}, {0.20f, 0.50f, 0.85f, 1}, {0.95f, 0.75f, 0.20f, 1},
                                     {0.30f, 0.65f, 0.35f, 1}, {0.92f, 0.92f, 0.90f, 1}, {0.55f, 0.30f, 0.60f, 1}};
constexpr engine::Color kTrousers[] = {{0.20f, 0.24f, 0.36f, 1}, {0.15f, 0.15f, 0.16f, 1}, {0.45f, 0.35f, 0.25f, 1}};

// Reads the world position, so the figure must already be placed. One number is drawn for the
// whole figure, so a shirt spread over several nodes has one colour. At x = 1, z = 2 it is 7 + 26
// = 33: shirt 33 % 6 = 3, trousers (33 / 3) % 3 = 2. Dividing by 3 first frees the trousers from
// the shirt: pick % 3 alone would follow from pick % 6 and give 6 outfits instead of 18.
void Dress(GameObject& figure, const engine::Model& model) {
    const Vector3 at = figure.transform()->position();
    const unsigned pick = static_cast<unsigned>(std::fabs(at.x * 7.0f + at.z * 13.0f));
    for (const engine::Model::Node& node : model.nodes) {
        GameObject* part = ModelParts::Add(figure, node, node.name);
        auto* renderer = part->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        // Taken by reference, so the assignment changes this renderer's slot and other users of
        // the shared material keep their colour.
        for (auto& material : renderer->materials) {
            // The names come from the model file and must match exactly; a material renamed there
            // keeps the colour the file gives it.
            if (material->name == "Shirt") material = WorldMaterials::Recoloured(material, kShirts[pick % std::size(kShirts)]);
            else if (material->name == "Trousers")
                material = WorldMaterials::Recoloured(material, kTrousers[(pick / 3) % std::size(kTrousers)]);
        }
    }
}

}  // namespace

GameObject* WorldParts::Figure(Transform* parent, std::string name, const PoseData& pose, float speed) {
    GameObject* figure = Place(parent, std::move(name), pose);
    // Placing comes first because Dress picks colours by position. Without the model a capsule is
    // drawn, raised by half the figure's height.
    if (auto model = WorldMaterials::ModelNamed("figure")) Dress(*figure, *model);
    else AddMesh(*figure, PrimitiveKind::Capsule, kFigureSize, "Figure", {0, kFigureSize.y / 2, 0});
    figure->AddComponent<engine::Animator>()->controllerName = "Figure";
    figure->AddComponent<platform::MoveAnimationSwitch>();
    figure->AddComponent<platform::PathFollower>()->speed = speed;
    return figure;
}

GameObject* WorldParts::Pedestrian(Transform* parent, const PedestrianData& pedestrian) {
    GameObject* group = Group(parent, pedestrian.name);
    // The path is a sibling of the figure, not its child; otherwise its points would move along
    // with the walker and stay out of reach.
    GameObject* path = Path(group->transform(), "Path", pedestrian.path);
    GameObject* figure = Figure(group->transform(), "Figure", pedestrian.pose, pedestrian.speed);
    figure->layer = WorldLayers::Pedestrians;
    AddBox(*figure, kPedestrianZone, {0, kPedestrianZone.y / 2, 0}, true);
    // The solid body sits on its own child, apart from the 6 m wide trigger on the figure, so a
    // hit on the body can be told from entering the zone. As a child it walks along.
    GameObject* body = GameObject::Create("Body", figure->transform());
    body->layer = WorldLayers::Pedestrians;
    AddBox(*body, kFigureSize, {0, kFigureSize.y / 2, 0}, false);

    auto* follower = figure->GetComponent<platform::PathFollower>();
    follower->AssignPath(path->GetComponent<platform::WaypointPath>());
    if (pedestrian.loop)  // the event lives on the follower, so the listener goes with it
        follower->onPathCompleted.AddListener([follower] { follower->StartFollowing(); });
    // Comes after AssignPath, so the follower has its path when it starts.
    follower->StartFollowing();
    return group;
}

GameObject* WorldParts::Path(Transform* parent, std::string name, const std::vector<Vector3>& points) {
    GameObject* path = Group(parent, std::move(name));
    for (size_t i = 0; i < points.size(); ++i)
        Posed(path->transform(), "Point " + std::to_string(i + 1), points[i], Quaternion::identity());
    // Added last, so the points already hang under the path however early the component looks for
    // them.
    path->AddComponent<platform::WaypointPath>();
    return path;
}

GameObject* WorldParts::CameraRig(Transform* parent, std::string name, const CameraData& camera) {
    GameObject* rig = Place(parent, std::move(name), camera.pose);
    rig->AddComponent<engine::Camera>()->fieldOfView = camera.fieldOfView;
    rig->SetActive(false);
    return rig;
}

GameObject* WorldParts::Markers(Transform* parent, std::string name, const std::vector<Vector3>& points) {
    GameObject* group = Group(parent, std::move(name));
    for (size_t i = 0; i < points.size(); ++i) {
        // The last arrow keeps the direction of the one before it.
        Vector3 from = points[i + 1 < points.size() ? i : (i > 0 ? i - 1 : i)];
        // With three points the arrows face 1 to 2, 2 to 3 and again 2 to 3. A single point is
        // both from and to, which gives no direction.
        Vector3 to = points[i + 1 < points.size() ? i + 1 : i];
        Vector3 flat{to.x - from.x, 0, to.z - from.z};
        // Height was dropped, so arrows lie level on a slope. Points less than 1 mm apart on the
        // ground, or one above the other, have no heading to look along and keep the unturned
        // pose.
        Quaternion facing = flat.magnitude() > 1e-3f ? Quaternion::LookRotation(flat) : Quaternion::identity();
        GameObject* arrow = Posed(group->transform(), "Arrow " + std::to_string(i + 1), points[i], facing);
        AddMesh(*arrow, PrimitiveKind::Box, {0.8f, kMarkerFloor, 2.5f}, "Marker", {0, kMarkerFloor / 2, 0});
    }
    return group;
}

GameObject* WorldParts::Coins(Transform* parent, const std::vector<Vector3>& points) {
    GameObject* group = Group(parent, "Coins");
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* coin = Posed(group->transform(), "Coin " + std::to_string(i + 1), points[i], Quaternion::identity());
        GameObject* mesh = AddMesh(*coin, PrimitiveKind::Cylinder, {0.8f, 0.08f, 0.8f}, "Coin");
        // Only the drawn child is turned; the coin's own transform stays upright, so turning it
        // about its vertical axis spins the coin on its rim.
        mesh->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // stands on its rim
    }
    return group;
}

// Range and spot angle are copied whatever the type. Only a directional light has its shadows set
// here; the others keep the component's default.
GameObject* WorldParts::Light(Transform* parent, const LightData& data) {
    GameObject* object = Place(parent, data.name, data.pose);
    auto* light = object->AddComponent<engine::Light>();
    light->type = data.type;
    light->color = data.color;
    light->intensity = data.intensity;
    light->range = data.range;
    light->spotAngle = data.spotAngle;
    // The sun casts the scene's shadows (where the quality level draws them).
    if (data.type == engine::LightType::Directional) light->shadows = engine::LightShadows::Soft;
    return object;
}

}  // namespace game
