/*
 * Turns a vehicle's JSON file into a VehicleData. Load opens the file through JsonReader and hands
 * its top object to Read, which takes each member with the range it must lie in and then checks
 * the wheels as a set. The lower bounds on mass, both speed limits and the wheel count also meet
 * what VehicleController::Apply demands.
 */
#include "platform/vehicle/vehicle_data.h"

#include "core/storage/json_reader.h"

namespace platform {

namespace {

using engine::JsonReader;

// Two such prices still add up within an int: 2,000,000,000 against a maximum of 2,147,483,647.
constexpr int kMaxPrice = 1'000'000'000;  // coins are counted in 32-bit ints
constexpr size_t kMaxWheels = 16;

VehicleData Read(const JsonReader& top) {
    VehicleData data;
    // The ranges reach far past every road vehicle; outside them the physics would explode
    // or crawl (a 1e-30 kg bus, a 1e9 N engine).
    data.name = top.String("name", JsonReader::kMaxNameBytes);
    data.mass = top.NumberIn("mass", 100, 100000);
    data.engineForce = top.NumberIn("engineForce", 1, 1e6f);
    data.brakeForce = top.NumberIn("brakeForce", 1, 1e6f);
    data.maxSpeedKmh = top.NumberIn("maxSpeedKmh", 1, 400);
    data.reverseSpeedKmh = top.NumberIn("reverseSpeedKmh", 1, 100);
    data.steeringAngle = top.NumberIn("steeringAngle", 0, 80);
    data.steeringSpeed = top.NumberIn("steeringSpeed", 1, 1000);
    data.grip = top.NumberIn("grip", 0.05f, 10);

    const JsonReader suspension = top.Object("suspension");
    data.suspension.restLength = suspension.NumberIn("restLength", 0.01f, 2);
    data.suspension.stiffness = suspension.NumberIn("stiffness", 0.1f, 1000);
    data.suspension.damping = suspension.NumberIn("damping", 0, 2);
    data.suspension.travel = suspension.NumberIn("travel", 0, 2);
    data.suspension.rollInfluence = suspension.NumberIn("rollInfluence", 0, 1);

    const JsonReader body = top.Object("body");
    data.bodySize = body.Size("size", 0.3f, 30);
    data.bodyCenter = body.Vector("center");
    data.centerOfMass = top.Vector("centerOfMass");

    bool anySteer = false, anyDrive = false;
    for (const JsonReader& wheel : top.Objects("wheels", 1, kMaxWheels)) {
        // The reference holds for this pass only, as the next emplace_back may move the vector's
        // elements.
        VehicleData::Wheel& out = data.wheels.emplace_back();
        out.position = wheel.Vector("position");
        out.radius = wheel.NumberIn("radius", 0.05f, 3);
        out.steer = wheel.Bool("steer");
        out.drive = wheel.Bool("drive");
        anySteer = anySteer || out.steer;
        anyDrive = anyDrive || out.drive;
    }
    // Checked after the loop because the two roles may fall to different wheels: front steering
    // with rear drive passes, as does one wheel doing both.
    if (!anySteer || !anyDrive) top.Fail("wheels", "needs at least one wheel that steers and one that drives");

    const JsonReader garage = top.Object("garage");
    data.garage.speed = garage.NumberIn("speed", 0, 1);
    data.garage.handling = garage.NumberIn("handling", 0, 1);
    data.garage.braking = garage.NumberIn("braking", 0, 1);
    data.garage.price = garage.Integer("price", 0, kMaxPrice);
    return data;
}

}  // namespace

std::optional<VehicleData> VehicleData::Load(const std::filesystem::path& path, std::string* error) {
    std::optional<VehicleData> data;
    // data is filled only once Read has returned, so a half-read vehicle never gets out.
    JsonReader::ReadFile(path, "Vehicle", error, [&](const JsonReader& top) { data = Read(top); });
    return data;
}

}  // namespace platform
