#pragma once

#include "content/vehicle_template_builder.h"
#include "core/scene/game_object.h"
#include "core/math/vector3.h"

#include <string>
#include <vector>

namespace game {

class CameraRotate;

// What the garage shows: its hall with one display model per vehicle in a row, and the
// garage camera. All of it stays hidden until the garage opens.
struct Showroom {
    engine::GameObject* env = nullptr;
    std::vector<engine::GameObject*> models;  // vehicle order
    engine::GameObject* camera = nullptr;     // carries the SelectionCamera
};

// The main menu's 3-D parts: the garage's showroom and the backdrop behind the main panel,
// where the vehicle chosen last stands on a turntable and the menu camera orbits it.
class ShowroomBuilder {
public:
    static constexpr float kSpacing = 8;  // metres between display models, along x
    // Far below the garage's hall, whose floor hides it from the garage camera: at the hall's
    // height its turntable showed as a thin plane on the horizon beside every vehicle's roof.
    static constexpr engine::Vector3 kBackdropAt{0, -200, -80};
    // Where the garage camera looks from, and at, relative to the model on show.
    // Far enough back that the longest vehicle stays clear of the garage's buttons and labels.
    static constexpr engine::Vector3 kGarageCameraOffset{8, 3.6f, 11.5f};
    static constexpr engine::Vector3 kGarageLookAt{0, 1.1f, 0};

    // Sky, ambient light and the sun, shared by the backdrop and the showroom.
    static void Atmosphere();
    static Showroom Garage(const std::vector<VehicleFile>& vehicles);
    // The backdrop with `vehicle` on show (none when null); returns the menu camera.
    static CameraRotate* Backdrop(const VehicleFile* vehicle);
    // The garage's models are named "Display <name>", the backdrop's "Showcase <name>".
    static engine::GameObject* DisplayModel(engine::Transform* parent, std::string name,
                                            const VehicleFile& vehicle, engine::Vector3 at);
};

}  // namespace game
