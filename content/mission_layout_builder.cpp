/*
 * Turns a mission level's data into a tree of named objects and finds those objects again.
 * Register reads the level list and stores one template per layout that loads; each time a
 * template is built, Build fills the new root and FindParts then collects the pieces for the
 * layout hook. The child names are the only link between Build and FindParts, so both must use the
 * same constants. Passengers and their points are matched by their position in their groups.
 */
#include "content/mission_layout_builder.h"

#include "content/world_layers.h"
#include "content/world_parts.h"
#include "core/physics/box_collider.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/scene/resources.h"
#include "gameplay/boarding_camera_hand_off.h"
#include "progress/static_objects.h"

#include <memory>

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

// A missing child gives null instead of an error, which lets FindParts describe a root that has
// only some of the parts.
GameObject* Child(const GameObject& root, const char* name) {
    Transform* found = root.transform()->Find(name);
    return found ? found->gameObject() : nullptr;
}

Transform* ChildTransform(const GameObject& root, const char* name) {
    GameObject* child = Child(root, name);
    return child ? child->transform() : nullptr;
}

// Keeps the order of the children, which the matching by index rests on; a missing group gives an
// empty list.
template <class T, class F>
std::vector<T> ChildrenOf(const GameObject& root, const char* group, F&& pick) {
    std::vector<T> result;
    if (GameObject* holder = Child(root, group))
        for (Transform* child : holder->transform()->children()) result.push_back(pick(child));
    return result;
}

// The pick-up zone: its outer "PickPoint" trigger takes in the approach (leaving it clears a
// hold in progress), the "ParkingPoint" trigger inside is where the hold happens.
GameObject* PickUpZone(Transform* parent, const LevelData& data) {
    ZoneData approach = data.pickUp;
    // Twice the margin, as it is added on both sides: a zone 6 wide with an approach of 3 gets a
    // trigger 12 wide. The height stays as it is.
    approach.size.x += 2 * data.pickUpApproach;
    approach.size.z += 2 * data.pickUpApproach;
    GameObject* zone = WorldParts::Place(parent, MissionLayoutBuilder::kPickUpPoint, data.pickUp.pose);
    zone->tag = StaticObjects::PickPointTag;
    zone->layer = WorldLayers::IgnoreRaycast;
    auto* outer = zone->AddComponent<engine::BoxCollider>();
    outer->SetSize(approach.size);
    // Raised by half its height, so the trigger stands on the zone's origin instead of being half
    // sunk below it.
    outer->SetCenter({0, approach.size.y / 2, 0});
    outer->SetIsTrigger(true);
    // The default pose is deliberate: the hold is a child of the zone, which already stands at the
    // pick-up pose, and giving that pose again would apply it twice.
    ZoneData hold{PoseData{}, data.pickUp.size};
    WorldParts::Zone(zone->transform(), MissionLayoutBuilder::kPickUpHold, hold, StaticObjects::ParkingPointTag);
    return zone;
}

}  // namespace

// Needs every single part, at least one passenger, and exactly one non-null loading, unloading and
// end point for each. A parking layout, whose FindParts fills in far fewer fields, gives false.
bool LayoutParts::hasMissionParts() const {
    bool single = cutScene && truckStartPos && truckCutsecenePos && truckEndPos && camStartPos && camEndPos &&
                  parkingPoint && pickUpPoint && starttoPick && picktodrop;
    for (const auto* list : {&animalLoadingPos, &animalUnloadingPos, &animalEndPos})
        if (list->size() != animals.size()) return false;
    for (const auto* list : {&animalLoadingPos, &animalUnloadingPos, &animalEndPos})
        for (Transform* t : *list)
            if (!t) return false;
    for (GameObject* animal : animals)
        if (!animal) return false;
    return single && !animals.empty();
}

void MissionLayoutBuilder::Build(GameObject& root, const LevelData& data) {
    Transform* top = root.transform();
    WorldParts::Place(top, kTruckStartPos, data.truckStart);
    WorldParts::Place(top, kTruckCutscenePos, data.truckBoarding);
    WorldParts::Place(top, kTruckEndPos, data.truckUnloading);
    WorldParts::CameraRig(top, kCamStartPos, data.boardingCamera)->AddComponent<BoardingCameraHandOff>();
    WorldParts::CameraRig(top, kCamEndPos, data.unloadingCamera);
    WorldParts::CameraRig(top, kCutScene, data.cutSceneCamera);

    PickUpZone(top, data);
    // Starts inactive, as does the route to it below. It is given the same tag as the hold inside
    // the pick-up zone, so only the pick-up answers to that tag at first.
    WorldParts::Zone(top, kParkingPoint, data.dropOff, StaticObjects::ParkingPointTag)->SetActive(false);

    Transform* passengers = WorldParts::Group(top, kPassengers)->transform();
    Transform* loading = WorldParts::Group(top, kLoadingPoints)->transform();
    Transform* unloading = WorldParts::Group(top, kUnloadingPoints)->transform();
    Transform* ends = WorldParts::Group(top, kEndPoints)->transform();
    // Each pass adds one child to each of the four groups, which keeps index i the same passenger
    // in all of them. Skipping a point for one passenger would shift all the later ones.
    for (size_t i = 0; i < data.passengers.size(); ++i) {
        const PassengerData& passenger = data.passengers[i];
        std::string number = std::to_string(i + 1);
        WorldParts::Figure(passengers, passenger.name, passenger.pose, passenger.speed);
        WorldParts::Place(loading, "Loading " + number, passenger.pose);
        WorldParts::Place(unloading, "Unloading " + number, passenger.unloadFrom);
        // The data gives only a position for the walk's end, so the heading is borrowed from the
        // point where the passenger gets off.
        WorldParts::Place(ends, "End " + number, PoseData{passenger.unloadTo, passenger.unloadFrom.rotation});
    }

    WorldParts::Markers(top, kStartToPick, data.startToPick);
    WorldParts::Markers(top, kPickToDrop, data.pickToDrop)->SetActive(false);
}

LayoutParts MissionLayoutBuilder::FindParts(const GameObject& root, const LevelData& data) {
    LayoutParts parts;
    // These values leave no trace in the object tree, so they are copied from the data, which must
    // be the same data the root was built from.
    parts.levelTime = data.levelTime;
    parts.levelReward = data.levelReward;
    parts.EnvNo = data.environment;
    parts.objective = data.objective;
    parts.dusk = data.dusk;
    parts.cutScene = Child(root, kCutScene);
    parts.truckStartPos = ChildTransform(root, kTruckStartPos);
    parts.truckCutsecenePos = ChildTransform(root, kTruckCutscenePos);
    parts.truckEndPos = ChildTransform(root, kTruckEndPos);
    parts.camStartPos = Child(root, kCamStartPos);
    parts.camEndPos = Child(root, kCamEndPos);
    auto self = [](Transform* t) { return t; };
    parts.animalLoadingPos = ChildrenOf<Transform*>(root, kLoadingPoints, self);
    parts.animalUnloadingPos = ChildrenOf<Transform*>(root, kUnloadingPoints, self);
    parts.animalEndPos = ChildrenOf<Transform*>(root, kEndPoints, self);
    parts.animals = ChildrenOf<GameObject*>(root, kPassengers, [](Transform* t) { return t->gameObject(); });
    parts.parkingPoint = Child(root, kParkingPoint);
    parts.pickUpPoint = Child(root, kPickUpPoint);
    parts.starttoPick = Child(root, kStartToPick);
    parts.picktodrop = Child(root, kPickToDrop);
    return parts;
}

engine::ObjectTemplate MissionLayoutBuilder::Template(LevelData data, WorldHooks hooks) {
    // The build step can run many times, long after this call returns, so it holds the data
    // through a shared pointer. `data` is moved from here on; read only `shared`.
    auto shared = std::make_shared<const LevelData>(std::move(data));
    engine::ObjectTemplate layout;
    layout.name = shared->name;
    layout.build = [shared, hooks = std::move(hooks)](GameObject& root) {
        Build(root, *shared);
        if (hooks.layout) hooks.layout(root, FindParts(root, *shared));
    };
    return layout;
}

std::vector<std::string> MissionLayoutBuilder::Register(const std::filesystem::path& folder, WorldHooks hooks,
                                                        std::vector<int>* worlds) {
    std::vector<std::string> names;
    // A list that can't be read gives no names and leaves `worlds` untouched.
    if (!LoadLevelList(folder / kLevelList, names)) return {};
    for (const std::string& name : names) {
        LevelData data;
        const bool loaded = LoadLevelData(folder / (name + ".json"), data);  // a failure is logged by the loader
        // Comes before the skip so that `worlds` stays in step with `names`, and before the move
        // below, which empties `data`. If the second of three layouts fails, `worlds` still gets
        // three entries, the middle one -1, while only two templates are registered.
        if (worlds) worlds->push_back(loaded ? data.environment : -1);
        if (!loaded) continue;
        engine::Resources::Register(kResourcePrefix + name, Template(std::move(data), hooks));
    }
    return names;
}

}  // namespace game
