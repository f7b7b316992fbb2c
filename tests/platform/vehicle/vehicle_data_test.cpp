/*
 * Checks that VehicleData::Load accepts the shipped bus and minibus files and rejects damaged ones
 * with a message that leads to the fault. Each error case but one starts from the real bus file:
 * Bus() parses it, a lambda damages it, Write() stores the text in the engine's data folder and
 * Load reads it back. The same message must reach both the caller's error string and the log at
 * Error level.
 */
#include "core/system/logger.h"
#include "platform/vehicle/vehicle_data.h"
#include "tests/support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace platform {
namespace {

using nlohmann::json;

// The figures pin a few members of bus.json, so retuning that file means updating them here. The
// minibus is only compared with the bus, which leaves its exact values free.
TEST(VehicleDataFiles, TheCityBusAndTheMinibusLoad) {
    std::string error;
    auto bus = VehicleData::Load(ST_ASSETS_DIR "/vehicles/bus.json", &error);
    ASSERT_TRUE(bus) << error;
    EXPECT_EQ(bus->name, "City Bus");
    EXPECT_FLOAT_EQ(bus->mass, 12000);
    EXPECT_NEAR(bus->bodySize.z, 11, 0.5f);
    ASSERT_EQ(bus->wheels.size(), 4u);
    EXPECT_TRUE(bus->wheels[0].steer);
    EXPECT_FALSE(bus->wheels[0].drive);
    EXPECT_TRUE(bus->wheels[3].drive);
    EXPECT_FLOAT_EQ(bus->suspension.travel, 0.2f);
    EXPECT_FLOAT_EQ(bus->garage.handling, 0.35f);

    auto minibus = VehicleData::Load(ST_ASSETS_DIR "/vehicles/minibus.json", &error);
    ASSERT_TRUE(minibus) << error;
    EXPECT_LT(minibus->mass, bus->mass);
    EXPECT_LT(minibus->bodySize.z, bus->bodySize.z);
    EXPECT_GT(minibus->garage.speed, bus->garage.speed);
}

// Broken copies of the bus file in the engine's temporary data folder.
class VehicleDataErrorsTest : public engine::testing::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = engine().dataDir() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(path) << text;
        return path.string();
    }
    // Parses the file afresh on each call, so a lambda may change its copy without affecting the
    // next case.
    static json Bus() {
        std::ifstream file(ST_ASSETS_DIR "/vehicles/bus.json");
        return json::parse(file);
    }
};

// 1e308 fits the double that the JSON value holds but not a float, whose largest value is about
// 3.4e38, hence "number out of range"; 5e8 does fit and is turned down by the limit of 1e+06
// instead.
TEST_F(VehicleDataErrorsTest, EachFaultNamesTheFileAndTheMember) {
    struct Case {
        const char* file;
        // A function rather than a finished string, so each broken text, one of them over a
        // megabyte, is built only when its turn comes in the loop.
        std::function<std::string()> text;
        const char* reason;  // follows "<file>: " in the error
    } cases[] = {
        {"no_mass.json", [] { json j = Bus(); j.erase("mass"); return j.dump(); }, "mass: missing"},
        {"text_mass.json", [] { json j = Bus(); j["mass"] = "heavy"; return j.dump(); }, "mass: expected a number"},
        {"zero_mass.json", [] { json j = Bus(); j["mass"] = 0; return j.dump(); }, "mass: must be between 100 and 100000, is 0"},
        {"tiny_mass.json", [] { json j = Bus(); j["mass"] = 1e-30; return j.dump(); }, "mass: must be between 100 and 100000"},
        {"huge_force.json", [] { json j = Bus(); j["engineForce"] = 1e308; return j.dump(); }, "engineForce: number out of range"},
        {"strong_brake.json", [] { json j = Bus(); j["brakeForce"] = 5e8; return j.dump(); },
         "brakeForce: must be between 1 and 1e+06, is 5e+08"},
        {"huge_body.json", [] { json j = Bus(); j["body"]["size"][2] = 1e308; return j.dump(); }, "body.size[2]: number out of range"},
        {"long_body.json", [] { json j = Bus(); j["body"]["size"][2] = 500; return j.dump(); },
         "body.size: every size must be between 0.3 and 30 metres, is 500"},
        {"many_wheels.json", [] {
             json j = Bus();
             // The bus has 4 wheels of its own, so 10000 copies of the first give the 10004 in the
             // message.
             for (int i = 0; i < 10000; ++i) j["wheels"].push_back(j["wheels"][0]);
             return j.dump();
         }, "wheels: has 10004 entries, at most 16 make sense"},
        {"long_name.json", [] { json j = Bus(); j["name"] = std::string(1 << 20, 'B'); return j.dump(); },
         "name: is 1048576 bytes long, at most 128 make sense"},
        {"no_stiffness.json", [] { json j = Bus(); j["suspension"].erase("stiffness"); return j.dump(); },
         "suspension.stiffness: missing"},
        {"suspension_list.json", [] { json j = Bus(); j["suspension"] = json::array(); return j.dump(); },
         "suspension: expected an object"},
        {"wheel_radius.json", [] { json j = Bus(); j["wheels"][1]["radius"] = true; return j.dump(); },
         "wheels[1].radius: expected a number"},
        {"wheel_steer.json", [] { json j = Bus(); j["wheels"][2]["steer"] = 1; return j.dump(); },
         "wheels[2].steer: expected true or false"},
        {"no_drive.json", [] { json j = Bus(); for (auto& w : j["wheels"]) w["drive"] = false; return j.dump(); },
         "wheels: needs at least one wheel that steers and one that drives"},
        {"flat_body.json", [] { json j = Bus(); j["body"]["size"] = {2.5, 3}; return j.dump(); },
         "body.size: expected an array of 3 numbers"},
        {"garage_speed.json", [] { json j = Bus(); j["garage"]["speed"] = 1.5; return j.dump(); },
         "garage.speed: must be between 0 and 1, is 1.5"},
        {"garage_price.json", [] { json j = Bus(); j["garage"]["price"] = -5; return j.dump(); },
         "garage.price: must be between 0 and 1000000000, is -5"},
        {"price_fraction.json", [] { json j = Bus(); j["garage"]["price"] = 99.5; return j.dump(); },
         "garage.price: expected a whole number"},
        {"list.json", [] { return std::string("[1, 2]"); }, "(top level): expected an object"},
        {"truncated.json", [] { return Bus().dump().substr(0, 40); }, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::LogCapture capture;
        const std::string path = Write(c.file, c.text());
        std::string error;
        EXPECT_FALSE(VehicleData::Load(path, &error));
        const std::string expected = std::string(c.file) + ": " + c.reason;
        // rfind from position 0 can match only at the very start, so this is a prefix test. A
        // reason may therefore stop early: tiny_mass.json leaves out how its value is printed.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, expected));
    }

    engine::LogCapture capture;
    // None of the cases writes a coach.json, so this path does not exist in the folder.
    const std::string missing = (engine().dataDir() / "coach.json").string();
    EXPECT_FALSE(VehicleData::Load(missing));  // no error string wanted: still logged
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "coach.json: cannot be opened (" + missing + ")"));
}

}  // namespace
}  // namespace platform
