/*
 * Reads a vehicle's description from a JSON file into a VehicleData. Load hands the parsed top
 * object to Read, which takes each field through a reader call that names its key and, where
 * needed, its range. The result reaches the caller only once Read has returned.
 */
#include "platform/vehicle_data.h"

#include "core/json_reader.h"

namespace platform {

namespace {

using engine::JsonReader;

constexpr int kMaxPrice = 1'000'000'000;  // coins are counted in 32-bit ints

VehicleData Read(const JsonReader& top) {
    VehicleData data;
    data.name = top.String("name");
    data.mass = top.Positive("mass");
    data.engineForce = top.Positive("engineForce");
    data.brakeForce = top.Positive("brakeForce");
    data.maxSpeedKmh = top.Positive("maxSpeedKmh");
    data.reverseSpeedKmh = top.Positive("reverseSpeedKmh");
    // Degrees. 0 is accepted, which is why currentSteer in the controller checks before dividing
    // by it.
    data.steeringAngle = top.NumberIn("steeringAngle", 0, 80);
    data.steeringSpeed = top.Positive("steeringSpeed");
    data.grip = top.Positive("grip");

    const JsonReader suspension = top.Object("suspension");
    data.suspension.restLength = suspension.Positive("restLength");
    data.suspension.stiffness = suspension.Positive("stiffness");
    // A share of critical damping: 1 lets the body settle without bouncing, lower values leave
    // some bounce.
    data.suspension.damping = suspension.NumberIn("damping", 0, 2);
    // In metres; the controller multiplies it by 100 for Bullet, so 0.3 becomes 30 cm.
    data.suspension.travel = suspension.NumberIn("travel", 0, 2);
    data.suspension.rollInfluence = suspension.NumberIn("rollInfluence", 0, 1);

    const JsonReader body = top.Object("body");
    data.bodySize = body.Size("size");
    data.bodyCenter = body.Vector("center");
    data.centerOfMass = top.Vector("centerOfMass");

    bool anySteer = false, anyDrive = false;
    for (const JsonReader& wheel : top.Objects("wheels", 1)) {
        VehicleData::Wheel& out = data.wheels.emplace_back();
        out.position = wheel.Vector("position");
        out.radius = wheel.Positive("radius");
        out.steer = wheel.Bool("steer");
        out.drive = wheel.Bool("drive");
        // Gathered over the whole list, so one wheel that both steers and drives meets both
        // demands.
        anySteer = anySteer || out.steer;
        anyDrive = anyDrive || out.drive;
    }
    if (!anySteer || !anyDrive) top.Fail("wheels", "needs at least one wheel that steers and one that drives");

    const JsonReader garage = top.Object("garage");
    // VehicleController uses none of the garage values, so changing them leaves the driving as it
    // is.
    data.garage.speed = garage.NumberIn("speed", 0, 1);
    data.garage.handling = garage.NumberIn("handling", 0, 1);
    data.garage.braking = garage.NumberIn("braking", 0, 1);
    data.garage.price = garage.Integer("price", 0, kMaxPrice);
    return data;
}

}  // namespace

// Stays empty unless the callback runs and Read returns, so a half-filled vehicle is never handed
// out.
std::optional<VehicleData> VehicleData::Load(const std::filesystem::path& path, std::string* error) {
    std::optional<VehicleData> data;
    JsonReader::ReadFile(path, "Vehicle", error, [&](const JsonReader& top) { data = Read(top); });
    return data;
}

}  // namespace platform
