#pragma once

#include "core/math/vector3.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One vehicle's tuning, as read from assets/vehicles/<name>.json (the format is described in
// assets/vehicles/README.md). Positions are in the vehicle's own space: x right, y up, z
// forward, metres; the origin is on the road under the vehicle.
struct VehicleData {
    struct Suspension {
        float restLength = 0;     // metres of spring below the mount when it carries no load
        float stiffness = 0;      // each spring's newtons per metre of compression, per kilogram of vehicle
        float damping = 0;        // fraction of critical damping: 0.3 bouncy, 1 settles without overshoot
        float travel = 0;         // metres the spring may move either way from rest
        float rollInfluence = 0;  // 0..1: how much cornering forces roll the body
    };
    struct Wheel {
        engine::Vector3 position;  // the wheel's centre with the spring at rest length
        float radius = 0;
        bool steer = false;
        bool drive = false;
    };
    // What the garage shows: the stat bars 0..1 each and the price; not used by the physics.
    struct GarageStats {
        float speed = 0;
        float handling = 0;
        float braking = 0;
        int price = 0;  // coins
    };

    std::string name;
    float mass = 0;             // kilograms
    float engineForce = 0;      // newtons at the road, shared by the drive wheels
    float brakeForce = 0;       // newtons at the road, shared by every wheel
    float maxSpeedKmh = 0;
    float reverseSpeedKmh = 0;
    float steeringAngle = 0;    // degrees of the steered wheels at full lock
    float steeringSpeed = 0;    // degrees per second the steered wheels turn
    float grip = 0;             // tyre friction coefficient
    Suspension suspension;
    engine::Vector3 bodySize;    // the collision box
    engine::Vector3 bodyCenter;
    engine::Vector3 centerOfMass;
    std::vector<Wheel> wheels;
    GarageStats garage;

    // Reads and checks a vehicle file. On failure: nothing, the reason ("<file>: <member>:
    // <problem>") in `error` when given, and the same logged as an error.
    static std::optional<VehicleData> Load(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace platform
