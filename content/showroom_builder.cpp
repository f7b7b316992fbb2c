/*
 * Builds the menu's 3-D scenery: the shared light, the garage hall with its row of models, and the
 * backdrop with its orbiting camera. Garage and Backdrop both place vehicles through DisplayModel,
 * so a vehicle gets its look the same way in either. Garage hands everything back inactive for its
 * caller to show, while Backdrop leaves its camera running. Atmosphere writes render settings that
 * are not tied to either place.
 */
#include "content/showroom_builder.h"

#include "content/world_materials.h"
#include "content/world_parts.h"
#include "core/audio/audio_listener.h"
#include "core/graphics/camera.h"
#include "core/graphics/light.h"
#include "core/graphics/mesh_renderer.h"
#include "core/math/quaternion.h"
#include "core/graphics/render_settings.h"
#include "frontend/camera_rotate.h"
#include "frontend/selection_camera.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::PrimitiveKind;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kHallMargin = 10;  // floor beyond the first and last model
constexpr float kHallDepth = 40;
constexpr float kWallHeight = 8;
constexpr float kBackdropDistance = 16;  // the menu camera's orbit

}  // namespace

void ShowroomBuilder::Atmosphere() {
    engine::RenderSettings::SetSkybox(WorldMaterials::Sky());
    engine::RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.55f, 1});
    engine::RenderSettings::SetFog(false);
    LightData sun;
    sun.name = "Sun";
    sun.intensity = 1.1f;
    sun.pose.rotation = {50, -30, 0};
    // No parent, so hiding the hall does not switch the sun off.
    WorldParts::Light(nullptr, sun);
}

// `at` is relative to the parent, which lets the same call serve the garage row and the far-off
// backdrop stage.
GameObject* ShowroomBuilder::DisplayModel(Transform* parent, std::string name, const VehicleFile& vehicle,
                                          Vector3 at) {
    GameObject* model = WorldParts::Group(parent, std::move(name));
    model->transform()->SetLocalPosition(at);
    VehicleTemplateBuilder::BuildLook(*model, vehicle);
    return model;
}

// models[i] belongs to vehicles[i], and callers must expect null entries.
Showroom ShowroomBuilder::Garage(const std::vector<VehicleFile>& vehicles) {
    Showroom room;
    room.env = GameObject::Create("Showroom");
    // Five vehicles stand at x 0 to 32, so length is 8 * 4 + 20 = 52 and middle 16, with floor
    // from -10 to 42. The max keeps an empty list from wrapping below zero; it gets a hall of
    // length 20.
    const float length = kSpacing * static_cast<float>(std::max<size_t>(vehicles.size(), 1) - 1) + 2 * kHallMargin;
    const float middle = length / 2 - kHallMargin;
    // Half its thickness down, so the floor's top is at y 0, where the models stand.
    WorldParts::AddMesh(*room.env, PrimitiveKind::Box, {length, 0.2f, kHallDepth}, "Showroom/Floor", {middle, -0.1f, 0});
    WorldParts::AddMesh(*room.env, PrimitiveKind::Box, {length, kWallHeight, 0.3f}, "Showroom/Wall",
                        {middle, kWallHeight / 2, -kHallDepth / 4});

    // A root of its own, so showing the hall does not show the models; each is switched
    // separately.
    Transform* models = WorldParts::Group(nullptr, "DisplayModels")->transform();
    for (size_t i = 0; i < vehicles.size(); ++i) {
        if (vehicles[i].refused) {
            // The null keeps later indices in step, and the place in the row stays empty.
            room.models.push_back(nullptr);  // the garage passes it by
            continue;
        }
        GameObject* model = DisplayModel(models, "Display " + vehicles[i].name, vehicles[i],
                                         {kSpacing * static_cast<float>(i), 0, 0});
        model->SetActive(false);
        room.models.push_back(model);
    }

    room.camera = GameObject::Create("GarageCamera");
    auto* camera = room.camera->AddComponent<engine::Camera>();
    camera->depth = 1;  // over the menu camera while the garage is open
    auto* glide = room.camera->AddComponent<SelectionCamera>();
    glide->offset = kGarageCameraOffset;
    // The view runs along (-8, -2.5, -11.5), about 10 degrees down at a yaw near 215. eulerAngles
    // gives degrees and Rot takes radians, hence the factor.
    const Vector3 facing = engine::Quaternion::LookRotation(kGarageLookAt - kGarageCameraOffset).eulerAngles();
    glide->Rot = facing * engine::Quaternion::kDegToRad;
    room.camera->transform()->SetPosition(kGarageCameraOffset);
    room.env->SetActive(false);
    room.camera->SetActive(false);
    return room;
}

CameraRotate* ShowroomBuilder::Backdrop(const VehicleFile* vehicle) {
    GameObject* stage = WorldParts::Group(nullptr, "Backdrop");
    stage->transform()->SetPosition(kBackdropAt);
    WorldParts::AddMesh(*stage, PrimitiveKind::Cylinder, {16, 0.2f, 16}, "Showroom/Turntable", {0, -0.1f, 0});
    // Its top is 0.2 below the stage's zero height, so it does not share a plane with the ground
    // the vehicle stands on.
    WorldParts::AddMesh(*stage, PrimitiveKind::Box, {120, 0.1f, 120}, "Showroom/Floor", {0, -0.25f, 0});
    if (vehicle) DisplayModel(stage->transform(), "Showcase " + vehicle->name, *vehicle, {});

    GameObject* target = WorldParts::Group(stage->transform(), "ShowcaseTarget");
    // The orbit centres on this point above the ground, not on the wheels' level.
    target->transform()->SetLocalPosition({0, 1.5f, 0});
    GameObject* holder = GameObject::Create("MenuCamera");
    holder->tag = "MainCamera";
    holder->AddComponent<engine::Camera>();
    holder->AddComponent<engine::AudioListener>();
    constexpr float yaw = 215, pitch = 12;  // the front three-quarters
    // Facing the view it keeps, so the first frames do not swing round to it.
    holder->transform()->SetRotation(engine::Quaternion::Euler(pitch, yaw, 0));
    // Inactive while the orbit is added and filled in, so it wakes with its target, distance and
    // angles set. Set any new field before the holder is switched on again.
    holder->SetActive(false);
    auto* orbit = holder->AddComponent<CameraRotate>();
    orbit->targetObject = target->transform();
    orbit->averageDistance = kBackdropDistance;
    orbit->xDeg = yaw;
    orbit->yDeg = pitch;
    orbit->yMinLimit = 2;  // looking up from below the target would put the camera under the floor
    holder->SetActive(true);
    return orbit;
}

}  // namespace game
