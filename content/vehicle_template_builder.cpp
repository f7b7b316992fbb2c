#include "content/vehicle_template_builder.h"

#include "content/world_parts.h"
#include "core/game_object.h"
#include "core/logger.h"
#include "core/particle_effect.h"
#include "core/resources.h"
#include "gameplay/m_car_controller.h"
#include "platform/vehicle_controller.h"
#include "platform/waypoint_path.h"
#include "progress/static_objects.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::PrimitiveKind;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kDoorWidth = 1.2f;
constexpr float kDoorHeight = 2.0f;
constexpr float kDoorSlide = 1.25f;   // the doors slide back along the side
constexpr float kDoorFromFront = 1.3f;
constexpr float kSecondDoorMinLength = 9.0f;  // long vehicles have a rear door too
constexpr float kSeatCushion = 0.45f;
constexpr float kHeadroom = 0.1f;  // between a seated passenger's head and the roof

Transform* Point(Transform* parent, std::string name, Vector3 local) {
    GameObject* point = GameObject::Create(std::move(name), parent);
    point->transform()->SetLocalPosition(local);
    return point->transform();
}

struct Door {
    GameObject* panel;
    Transform* closed;
    Transform* open;
};

// A door panel on the right-hand side, centred `fromFront` metres behind the nose.
Door MakeDoor(GameObject& root, const platform::VehicleData& data, std::string name, float fromFront) {
    const float side = data.bodyCenter.x + data.bodySize.x / 2 + 0.03f;
    const float floor = data.bodyCenter.y - data.bodySize.y / 2;
    const float front = data.bodyCenter.z + data.bodySize.z / 2;
    const Vector3 closed{side, floor + kDoorHeight / 2, front - fromFront};
    Door door;
    door.closed = Point(root.transform(), name + " Closed", closed);
    door.open = Point(root.transform(), name + " Open", closed + Vector3{0, 0, -kDoorSlide});
    door.panel = GameObject::Create(std::move(name), root.transform());
    door.panel->transform()->SetLocalPosition(closed);
    WorldParts::AddMesh(*door.panel, PrimitiveKind::Box, {0.06f, kDoorHeight, kDoorWidth}, "Vehicle/Door");
    return door;
}

}  // namespace

void VehicleTemplateBuilder::BuildLook(GameObject& root, const platform::VehicleData& data) {
    const Vector3 size = data.bodySize;
    const Vector3 center = data.bodyCenter;
    WorldParts::AddMesh(root, PrimitiveKind::Box, size, "Vehicle/Body", center);
    // A band of windows round the upper body and a darker roof.
    WorldParts::AddMesh(root, PrimitiveKind::Box, {size.x + 0.02f, size.y * 0.3f, size.z * 0.92f}, "Vehicle/Glass",
                        center + Vector3{0, size.y * 0.15f, 0});
    WorldParts::AddMesh(root, PrimitiveKind::Box, {size.x * 0.9f, 0.08f, size.z * 0.95f}, "Vehicle/Roof",
                        center + Vector3{0, size.y / 2 + 0.04f, 0});
    for (const auto& wheel : data.wheels) {
        GameObject* mesh = WorldParts::AddMesh(root, PrimitiveKind::Cylinder,
                                               {wheel.radius * 2, 0.18f, wheel.radius * 2}, "Vehicle/Tyre",
                                               wheel.position);
        // Cylinders stand on their y axis; a wheel's axle runs along x.
        mesh->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    }
}

namespace {

// Seats in two rows down the aisle, front first, on the cage the passengers ride under.
std::vector<engine::Ref<Transform>> MakeSeats(Transform* cage, const platform::VehicleData& data) {
    Transform* seats = GameObject::Create(VehicleTemplateBuilder::kSeatsGroup, cage)->transform();
    // A cushion's height above the body's underside, but low enough that a figure sitting on
    // it keeps its head under the roof of a low vehicle.
    const float underside = data.bodyCenter.y - data.bodySize.y / 2;
    const float roof = data.bodyCenter.y + data.bodySize.y / 2;
    const float floor = std::max(underside, std::min(underside + kSeatCushion, roof - kHeadroom - WorldParts::kFigureSize.y));
    const float front = data.bodyCenter.z + data.bodySize.z / 2 - 2.0f;
    const float rows = VehicleTemplateBuilder::kSeats / 2;
    const float pitch = std::max(0.5f, (data.bodySize.z - 3.0f) / rows);
    const float across = data.bodySize.x / 4;
    std::vector<engine::Ref<Transform>> result;
    for (int k = 0; k < VehicleTemplateBuilder::kSeats; ++k) {
        const float x = data.bodyCenter.x + (k % 2 == 0 ? -across : across);
        const float z = front - pitch * static_cast<float>(k / 2);
        result.push_back(Point(seats, "Seat " + std::to_string(k + 1), {x, floor, z}));
    }
    return result;
}

// Outside the front door, in the doorway, then the aisle. It stays hidden so that its
// points are read from where the vehicle stands at boarding, not where it was created.
void MakeBoardingPath(GameObject& root, const Door& door) {
    GameObject* path = GameObject::Create(VehicleTemplateBuilder::kBoardingPath, root.transform());
    path->SetActive(false);
    path->AddComponent<platform::WaypointPath>();
    const Vector3 doorway = door.open->localPosition();
    const Vector3 ground{doorway.x, 0, doorway.z + kDoorSlide};
    Point(path->transform(), "Kerb", ground + Vector3{1.5f, 0, 0});
    Point(path->transform(), "Doorway", ground + Vector3{-0.2f, 0, 0});
    Point(path->transform(), "Aisle", {0, ground.y, ground.z - 1.0f});
}

}  // namespace

void VehicleTemplateBuilder::Build(GameObject& root, const platform::VehicleData& data) {
    root.tag = StaticObjects::PlayerTag;
    auto* driving = root.AddComponent<platform::VehicleController>();
    driving->Apply(data);
    BuildLook(root, data);

    auto* car = root.AddComponent<M_CarController>();
    Transform* cage = GameObject::Create(kCage, root.transform())->transform();
    car->cageObj = cage;
    car->animalPositions = MakeSeats(cage, data);

    const Door front = MakeDoor(root, data, "Door 1", kDoorFromFront);
    car->door1 = front.panel;
    car->doorClosePos1 = front.closed;
    car->dooropnPos1 = front.open;
    car->Is2ndDoor = data.bodySize.z >= kSecondDoorMinLength;
    if (car->Is2ndDoor) {
        const Door rear = MakeDoor(root, data, "Door 2", data.bodySize.z / 2 + 0.5f);
        car->door2 = rear.panel;
        car->doorClosePos2 = rear.closed;
        car->dooropnPos2 = rear.open;
    }
    MakeBoardingPath(root, front);

    // The spray shown while the vehicle drives through shallow water.
    GameObject* spray = GameObject::Create("WaterParticles", root.transform());
    auto* effect = spray->AddComponent<engine::ParticleEffect>();
    effect->kind = engine::ParticleKind::Spray;
    effect->playOnAwake = true;
    spray->SetActive(false);
    car->WaterParticles = spray;
}

engine::ObjectTemplate VehicleTemplateBuilder::Template(const std::string& name, platform::VehicleData data) {
    engine::ObjectTemplate vehicle;
    vehicle.name = name;
    vehicle.build = [data = std::move(data)](GameObject& root) { Build(root, data); };
    return vehicle;
}

std::vector<VehicleFile> VehicleTemplateBuilder::Register(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names) {
    std::vector<VehicleFile> registered;
    for (const std::string& name : names) {
        auto data = platform::VehicleData::Load(folder / (name + ".json"));
        if (!data) {  // logged by the loader
            registered.push_back({name, {}, true});
            continue;
        }
        engine::ObjectTemplate vehicle = Template(name, *data);
        engine::Resources::Register(kParkingResourcePrefix + name, vehicle);
        engine::Resources::Register(kResourcePrefix + name, std::move(vehicle));
        registered.push_back({name, std::move(*data)});
    }
    return registered;
}

std::vector<std::string> VehicleTemplateBuilder::Names(const std::vector<VehicleFile>& vehicles) {
    std::vector<std::string> names;
    for (const VehicleFile& vehicle : vehicles) names.push_back(vehicle.name);
    return names;
}

}  // namespace game
