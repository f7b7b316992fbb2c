#include "platform/vehicle_data.h"

#include "core/logger.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

namespace {

using nlohmann::json;

constexpr int kMaxPrice = 1'000'000'000;  // coins are counted in 32-bit ints

// A member that is missing, of the wrong type or out of range; what() is the message.
struct BadMember : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Format(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One JSON object being read, with the dotted path of where it sits for messages.
class Members {
public:
    Members(const json& node, std::string path) : node_(node), path_(std::move(path)) {
        if (!node_.is_object())
            throw BadMember((path_.empty() ? "the top level" : "'" + path_ + "'") + " must be an object, not " + node_.type_name());
    }

    const json& Get(const char* key, bool (json::*is)() const, const char* kind) const {
        auto it = node_.find(key);
        if (it == node_.end()) throw BadMember("'" + Where(key) + "' is missing");
        if (!((*it).*is)()) throw BadMember("'" + Where(key) + "' must be " + kind + ", not " + it->type_name());
        return *it;
    }
    float Number(const char* key, float min, float max, bool minInclusive = true) const {
        const float value = Get(key, &json::is_number, "a number").get<float>();
        const bool aboveMin = minInclusive ? value >= min : value > min;
        if (!std::isfinite(value) || !aboveMin || value > max) {
            std::string range = minInclusive ? "between " + Format(min) + " and " + Format(max)
                                             : "above " + Format(min) + (std::isinf(max) ? "" : " and at most " + Format(max));
            throw BadMember("'" + Where(key) + "' must be " + range + " (it is " + Format(value) + ")");
        }
        return value;
    }
    float Positive(const char* key) const { return Number(key, 0, INFINITY, false); }
    int Count(const char* key, int max) const {
        const json& value = Get(key, &json::is_number_integer, "a whole number");
        const auto count = value.get<long long>();
        if (count < 0 || count > max)
            throw BadMember("'" + Where(key) + "' must be between 0 and " + std::to_string(max) + " (it is " +
                            std::to_string(count) + ")");
        return static_cast<int>(count);
    }
    bool Bool(const char* key) const { return Get(key, &json::is_boolean, "true or false").get<bool>(); }
    std::string String(const char* key) const { return Get(key, &json::is_string, "a string").get<std::string>(); }
    Members Object(const char* key) const { return Members(Get(key, &json::is_object, "an object"), Where(key)); }
    const json& Array(const char* key) const { return Get(key, &json::is_array, "an array"); }
    engine::Vector3 Vector(const char* key) const {
        const json& array = Array(key);
        if (array.size() != 3 || !array[0].is_number() || !array[1].is_number() || !array[2].is_number())
            throw BadMember("'" + Where(key) + "' must be three numbers [x, y, z]");
        return {array[0].get<float>(), array[1].get<float>(), array[2].get<float>()};
    }
    std::string Where(const std::string& key) const {
        if (key.empty()) return path_;
        return path_.empty() ? key : path_ + "." + key;
    }

private:
    const json& node_;
    std::string path_;
};

VehicleData Read(const json& root) {
    const Members top(root, "");
    VehicleData data;
    data.name = top.String("name");
    data.mass = top.Positive("mass");
    data.engineForce = top.Positive("engineForce");
    data.brakeForce = top.Positive("brakeForce");
    data.maxSpeedKmh = top.Positive("maxSpeedKmh");
    data.reverseSpeedKmh = top.Positive("reverseSpeedKmh");
    data.steeringAngle = top.Number("steeringAngle", 0, 80);
    data.steeringSpeed = top.Positive("steeringSpeed");
    data.grip = top.Positive("grip");

    const Members suspension = top.Object("suspension");
    data.suspension.restLength = suspension.Positive("restLength");
    data.suspension.stiffness = suspension.Positive("stiffness");
    data.suspension.damping = suspension.Number("damping", 0, 2);
    data.suspension.travel = suspension.Number("travel", 0, 2);
    data.suspension.rollInfluence = suspension.Number("rollInfluence", 0, 1);

    const Members body = top.Object("body");
    data.bodySize = body.Vector("size");
    if (!(data.bodySize.x > 0 && data.bodySize.y > 0 && data.bodySize.z > 0))
        throw BadMember("'body.size' must be positive in x, y and z");
    data.bodyCenter = body.Vector("center");
    data.centerOfMass = top.Vector("centerOfMass");

    const json& wheels = top.Array("wheels");
    bool anySteer = false, anyDrive = false;
    for (size_t i = 0; i < wheels.size(); ++i) {
        const Members wheel(wheels[i], "wheels[" + std::to_string(i) + "]");
        VehicleData::Wheel& out = data.wheels.emplace_back();
        out.position = wheel.Vector("position");
        out.radius = wheel.Positive("radius");
        out.steer = wheel.Bool("steer");
        out.drive = wheel.Bool("drive");
        anySteer = anySteer || out.steer;
        anyDrive = anyDrive || out.drive;
    }
    if (!anySteer || !anyDrive) throw BadMember("'wheels' must have at least one wheel that steers and one that drives");

    const Members garage = top.Object("garage");
    data.garage.speed = garage.Number("speed", 0, 1);
    data.garage.handling = garage.Number("handling", 0, 1);
    data.garage.braking = garage.Number("braking", 0, 1);
    data.garage.price = garage.Count("price", kMaxPrice);
    return data;
}

std::nullopt_t Fail(const std::string& message, std::string* error) {
    engine::Logger::Error(message);
    if (error) *error = message;
    return std::nullopt;
}

}  // namespace

std::optional<VehicleData> VehicleData::FromJson(const json& root, std::string_view source, std::string* error) {
    try {
        return Read(root);
    } catch (const BadMember& bad) {
        return Fail("Vehicle file " + std::string(source) + ": " + bad.what(), error);
    } catch (const nlohmann::json::exception& bad) {
        return Fail("Vehicle file " + std::string(source) + ": " + bad.what(), error);
    }
}

std::optional<VehicleData> VehicleData::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail("Vehicle file " + path.string() + " cannot be read", error);
    std::ostringstream text;
    text << file.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& bad) {
        return Fail("Vehicle file " + path.string() + " is not valid JSON: " + bad.what(), error);
    }
    return FromJson(json, path.string(), error);
}

}  // namespace platform
