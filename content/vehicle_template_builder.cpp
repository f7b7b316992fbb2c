#include "content/vehicle_template_builder.h"

#include "content/model_parts.h"
#include "content/world_layers.h"
#include "content/world_parts.h"
#include "core/scene/game_object.h"
#include "core/graphics/light.h"
#include "core/system/logger.h"
#include "core/graphics/mesh_renderer.h"
#include "core/assets/model_library.h"
#include "core/graphics/particle_effect.h"
#include "core/scene/resources.h"
#include "gameplay/m_car_controller.h"
#include "gameplay/run_tally.h"
#include "platform/vehicle/brake_lights.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/paths/waypoint_path.h"
#include "platform/vehicle/wheel_meshes.h"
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

// A door panel on the right-hand side, centred `fromFront` metres behind the nose, drawn
// with the model's "Door" when it has one.
Door MakeDoor(GameObject& root, const platform::VehicleData& data, const engine::Model* model, std::string name,
              float fromFront) {
    const float side = data.bodyCenter.x + data.bodySize.x / 2 + 0.03f;
    const float floor = data.bodyCenter.y - data.bodySize.y / 2;
    const float front = data.bodyCenter.z + data.bodySize.z / 2;
    const Vector3 closed{side, floor + kDoorHeight / 2, front - fromFront};
    Door door;
    door.closed = Point(root.transform(), name + " Closed", closed);
    door.open = Point(root.transform(), name + " Open", closed + Vector3{0, 0, -kDoorSlide});
    door.panel = GameObject::Create(std::move(name), root.transform());
    door.panel->transform()->SetLocalPosition(closed);
    const engine::Model::Node* look = model ? model->Find("Door") : nullptr;
    if (look) ModelParts::Add(*door.panel, *look, "Mesh");
    else WorldParts::AddMesh(*door.panel, PrimitiveKind::Box, {0.06f, kDoorHeight, kDoorWidth}, "Vehicle/Door");
    return door;
}

}  // namespace

namespace {

// The look of a vehicle whose model is missing: a painted box with a band of windows, a
// darker roof and cylinder wheels.
std::vector<Transform*> BoxLook(GameObject& root, const platform::VehicleData& data) {
    const Vector3 size = data.bodySize;
    const Vector3 center = data.bodyCenter;
    WorldParts::AddMesh(root, PrimitiveKind::Box, size, "Vehicle/Body", center);
    WorldParts::AddMesh(root, PrimitiveKind::Box, {size.x + 0.02f, size.y * 0.3f, size.z * 0.92f}, "Vehicle/Glass",
                        center + Vector3{0, size.y * 0.15f, 0});
    WorldParts::AddMesh(root, PrimitiveKind::Box, {size.x * 0.9f, 0.08f, size.z * 0.95f}, "Vehicle/Roof",
                        center + Vector3{0, size.y / 2 + 0.04f, 0});
    std::vector<Transform*> wheels;
    for (const auto& wheel : data.wheels) {
        GameObject* mesh = WorldParts::AddMesh(root, PrimitiveKind::Cylinder,
                                               {wheel.radius * 2, 0.18f, wheel.radius * 2}, "Vehicle/Tyre",
                                               wheel.position);
        // Cylinders stand on their y axis; a wheel's axle runs along x.
        mesh->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
        wheels.push_back(mesh->transform());
    }
    return wheels;
}

// Wheels from the model are placed at the file's wheel centres and scaled to their radius.
std::vector<Transform*> ModelLook(GameObject& root, const platform::VehicleData& data, const engine::Model& model) {
    for (const char* part : {"Body", "HeadLights", "BrakeLights"})
        if (const engine::Model::Node* node = model.Find(part)) ModelParts::Add(root, *node, part);
    std::vector<Transform*> wheels;
    const engine::Model::Node* wheelNode = model.Find("Wheel");
    if (!wheelNode) return wheels;
    const float modelRadius = wheelNode->mesh ? wheelNode->mesh->bounds().extents.y : 0;
    for (size_t k = 0; k < data.wheels.size(); ++k) {
        GameObject* wheel = ModelParts::Add(root, *wheelNode, "Wheel " + std::to_string(k + 1));
        wheel->transform()->SetLocalPosition(data.wheels[k].position);
        if (modelRadius > 0) wheel->transform()->SetLocalScale(Vector3::one() * (data.wheels[k].radius / modelRadius));
        wheels.push_back(wheel->transform());
    }
    return wheels;
}

}  // namespace

std::vector<Transform*> VehicleTemplateBuilder::BuildLook(GameObject& root, const VehicleFile& vehicle) {
    auto model = vehicle.model.empty() ? nullptr : engine::ModelLibrary::Load(vehicle.model);
    return model ? ModelLook(root, vehicle.data, *model) : BoxLook(root, vehicle.data);
}

void VehicleTemplateBuilder::LoadModels(const std::vector<VehicleFile>& vehicles) {
    for (const VehicleFile& vehicle : vehicles)
        if (!vehicle.model.empty()) engine::ModelLibrary::Load(vehicle.model);
}

decltype(engine::SceneRecipe::prepare) VehicleTemplateBuilder::ModelsLoader(std::vector<VehicleFile> vehicles) {
    return [vehicles = std::move(vehicles)](const std::function<void(float)>&) -> engine::SceneRecipe::Prepared {
        LoadModels(vehicles);
        return nullptr;
    };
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
// Two beams from the lower corners of the front, dipped onto the road ahead; the renderer
// lets spot lights shine at dusk only.
void AddHeadLightBeams(GameObject& root, const platform::VehicleData& data) {
    const float front = data.bodyCenter.z + data.bodySize.z / 2 + 0.05f;
    const float height = data.bodyCenter.y - data.bodySize.y / 2 + 0.6f;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* beam = GameObject::Create(side < 0 ? "HeadLightBeam Left" : "HeadLightBeam Right", root.transform());
        beam->transform()->SetLocalPosition({data.bodyCenter.x + side * data.bodySize.x * 0.35f, height, front});
        beam->transform()->SetLocalRotation(engine::Quaternion::Euler(8, 0, 0));
        auto* light = beam->AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->color = {1.0f, 0.93f, 0.78f, 1};
        light->intensity = 2.0f;
        light->range = 35;
        light->spotAngle = 50;
    }
}

}  // namespace

void VehicleTemplateBuilder::Build(GameObject& root, const VehicleFile& vehicle) {
    const platform::VehicleData& data = vehicle.data;
    root.tag = StaticObjects::PlayerTag;
    auto* driving = root.AddComponent<platform::VehicleController>();
    driving->Apply(data);
    auto* wheels = root.AddComponent<platform::WheelMeshes>();
    for (Transform* wheel : BuildLook(root, vehicle)) wheels->wheels.push_back(wheel);
    AddHeadLightBeams(root, data);
    // This vehicle's own brake lamps, so braking lights no other vehicle of its model.
    if (Transform* lamps = root.transform()->Find("BrakeLights")) {
        auto* lights = root.AddComponent<platform::BrakeLights>();
        if (auto* renderer = lamps->gameObject()->GetComponent<engine::MeshRenderer>())
            for (auto& material : renderer->materials) {
                material = std::make_shared<engine::Material>(*material);
                lights->lamps.push_back(material);
            }
    }
    const auto model = vehicle.model.empty() ? nullptr : engine::ModelLibrary::Load(vehicle.model);

    auto* car = root.AddComponent<M_CarController>();
    auto* tally = root.AddComponent<RunTally>();  // the result screen's stars
    tally->groundLayers = WorldLayers::kDrivableMask;
    tally->offRoadLayer = WorldLayers::Terrain;
    Transform* cage = GameObject::Create(kCage, root.transform())->transform();
    car->cageObj = cage;
    car->animalPositions = MakeSeats(cage, data);

    const Door front = MakeDoor(root, data, model.get(), "Door 1", kDoorFromFront);
    car->door1 = front.panel;
    car->doorClosePos1 = front.closed;
    car->dooropnPos1 = front.open;
    car->Is2ndDoor = data.bodySize.z >= kSecondDoorMinLength;
    if (car->Is2ndDoor) {
        const Door rear = MakeDoor(root, data, model.get(), "Door 2", data.bodySize.z / 2 + 0.5f);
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

engine::ObjectTemplate VehicleTemplateBuilder::Template(VehicleFile vehicle) {
    engine::ObjectTemplate result;
    result.name = vehicle.name;
    result.build = [vehicle = std::move(vehicle)](GameObject& root) { Build(root, vehicle); };
    return result;
}

std::vector<VehicleFile> VehicleTemplateBuilder::Register(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names) {
    std::vector<VehicleFile> registered;
    for (const std::string& name : names) {
        auto data = platform::VehicleData::Load(folder / (name + ".json"));
        if (!data) {  // logged by the loader
            registered.push_back({name, {}, {}, true});
            continue;
        }
        VehicleFile file{name, std::move(*data), folder.parent_path() / "models" / (name + ".gltf")};
        engine::ObjectTemplate vehicle = Template(file);
        engine::Resources::Register(kParkingResourcePrefix + name, vehicle);
        engine::Resources::Register(kResourcePrefix + name, std::move(vehicle));
        registered.push_back(std::move(file));
    }
    return registered;
}

std::vector<std::string> VehicleTemplateBuilder::Names(const std::vector<VehicleFile>& vehicles) {
    std::vector<std::string> names;
    for (const VehicleFile& vehicle : vehicles) names.push_back(vehicle.name);
    return names;
}

}  // namespace game
