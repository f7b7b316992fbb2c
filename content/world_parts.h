#pragma once

#include "content/environment_data.h"
#include "content/level_data.h"
#include "content/world_data.h"
#include "core/scene/game_object.h"
#include "core/graphics/mesh_renderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The one mapping from level data to engine objects, shared by the environment scenes and
// the mission and parking layouts. Poses are local to `parent` (a null parent makes a root object).
class WorldParts {
public:
    // Sizes of the standard figure, metres.
    static constexpr engine::Vector3 kFigureSize{0.5f, 1.8f, 0.5f};
    // The zone around a pedestrian in which it waits for the vehicle.
    static constexpr engine::Vector3 kPedestrianZone{6.0f, 3.0f, 6.0f};

    static engine::GameObject* Group(engine::Transform* parent, std::string name);
    static engine::GameObject* Place(engine::Transform* parent, std::string name, const PoseData& pose);
    // A child "Mesh" drawing the primitive at `size`, centred at `offset` in the object's space.
    static engine::GameObject* AddMesh(engine::GameObject& object, engine::PrimitiveKind primitive,
                                       engine::Vector3 size, std::string_view material,
                                       engine::Vector3 offset = engine::Vector3::zero());
    // A box collider over the volume, solid or trigger, tagged and on `layer`.
    static engine::GameObject* Volume(engine::Transform* parent, const VolumeData& volume, std::string_view tag,
                                      int layer, bool trigger);

    // Solid slab on the Road layer, drawn with the road material. With the `crossing` roads
    // its centre line breaks where one of them crosses or joins it, and before their
    // stop lines and crossings.
    static engine::GameObject* Road(engine::Transform* parent, const VolumeData& volume,
                                    const std::vector<VolumeData>* crossing = nullptr);
    // Solid box tagged "Barrier" on the Props layer, drawn with the barrier material: the
    // parking courses' walls and posts, whose hits the vehicle counts.
    static engine::GameObject* Barrier(engine::Transform* parent, const VolumeData& volume);
    // "Water"-tagged trigger with a wavy water surface on its top, foaming where `ground`
    // (when given) comes up to it.
    static engine::GameObject* Water(engine::Transform* parent, const VolumeData& volume,
                                     const TerrainData* ground = nullptr);
    // A child drawing a mesh made for it, which casts no shadow (paint, kerbs, water, fences).
    static engine::GameObject* MadeMesh(engine::Transform* parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                                        int layer);
    // A goal beacon's column of light: tall enough to stand out over trees and houses from
    // 100 m away.
    static constexpr float kBeaconHeight = 30.0f;
    static constexpr float kBeaconBase = 4.5f;  // where it starts, above the zone's floor

    // A parking zone: a tagged trigger with a flat marker on its floor and a goal beacon.
    static engine::GameObject* Zone(engine::Transform* parent, std::string name, const ZoneData& zone,
                                    std::string_view tag);
    // A child "Beacon" over a zone of `size` (floor at the object's origin): a translucent
    // column of light and a pulsing ring round the zone, neither of which collides.
    static engine::GameObject* Beacon(engine::GameObject& zone, engine::Vector3 size);
    // A tagged environment trigger; "AreaTrigger" ones get the hidden first child they reveal.
    static engine::GameObject* Trigger(engine::Transform* parent, const TriggerData& trigger);
    static engine::GameObject* Prop(engine::Transform* parent, const PropData& prop);
    // A standing figure: model, animator, a path follower that is not walking, its move switch.
    static engine::GameObject* Figure(engine::Transform* parent, std::string name, const PoseData& pose, float speed);
    // A figure with the zone it waits in (trigger on the root) and a solid "Body", walking its path.
    static engine::GameObject* Pedestrian(engine::Transform* parent, const PedestrianData& pedestrian);
    // A WaypointPath whose points are its child transforms, in order.
    static engine::GameObject* Path(engine::Transform* parent, std::string name,
                                    const std::vector<engine::Vector3>& points);
    // An inactive camera rig, shown by the cutscenes.
    static engine::GameObject* CameraRig(engine::Transform* parent, std::string name, const CameraData& camera);
    // Ground arrows at the points, each facing the next one.
    static engine::GameObject* Markers(engine::Transform* parent, std::string name,
                                       const std::vector<engine::Vector3>& points);
    // One spinning coin per point, as direct children of the group.
    static engine::GameObject* Coins(engine::Transform* parent, const std::vector<engine::Vector3>& points);
    static engine::GameObject* Light(engine::Transform* parent, const LightData& light);
};

}  // namespace game
