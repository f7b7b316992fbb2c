/*
 * Reads an environment's JSON into EnvironmentData, checking names, ranges and counts on the way,
 * so that the first bad member ends the read with an error. Both public loaders pass through
 * ReadEnvironmentFile, which takes the number from the file name before ReadEnvironment goes
 * through the members. Terrain and roads come early because the roads reshape the ground, and
 * SurfaceAt later samples that reshaped ground.
 */
#include "content/environment_data.h"

#include "content/level_limits.h"
#include "content/prop_kinds.h"
#include "content/road_embankment.h"
#include "core/system/logger.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::DataError;
using engine::JsonReader;

namespace {

// Limits each side of the grid, and so the memory for it: 1025 × 1025 is about 1.05 million
// floats, some 4 MB.
constexpr int kMaxTerrainSamples = 1025;
constexpr float kTwoPi = 6.2831853f;

// Gentle rolling ground with optional round dips (for lakes); the generator keeps data files short.
std::vector<float> GenerateHeights(const JsonReader& generator, int width, int depth, float cellSize) {
    float base = generator.Number("base", 0);
    float amplitude = generator.NumberIn("amplitude", 0, 100, 0.0f);
    float wavelength = generator.NumberIn("wavelength", 1, 10000, 50.0f);
    std::vector<float> heights(static_cast<size_t>(width) * static_cast<size_t>(depth));
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            float px = x * cellSize, pz = z * cellSize;
            float h = base + amplitude * std::sin(kTwoPi * px / wavelength) * std::cos(kTwoPi * pz / wavelength);
            heights[static_cast<size_t>(z) * width + x] = h;
        }
    }
    return heights;
}

// Lowers heights that are already filled in. Basin centres are world positions, unlike the
// generator's waves, hence the origin added to each sample. Where basins overlap, their depths add
// up.
void DigBasins(const JsonReader& generator, TerrainData& terrain) {
    for (const JsonReader& basin : generator.OptionalObjects("basins")) {
        float bx = basin.Number("x"), bz = basin.Number("z");
        float radius = basin.NumberIn("radius", 0.1f, 10000), dip = basin.NumberIn("depth", 0, 1000);
        for (int z = 0; z < terrain.depth; ++z) {
            for (int x = 0; x < terrain.width; ++x) {
                float dx = terrain.origin.x + x * terrain.cellSize - bx;
                float dz = terrain.origin.z + z * terrain.cellSize - bz;
                float t = std::sqrt(dx * dx + dz * dz) / radius;
                // A bowl that is deepest at its centre and meets the ground at the rim without a
                // step. With radius 10 and depth 4, a sample 5 away has t = 0.5 and drops by 4 ×
                // 0.75 = 3.
                if (t < 1) terrain.heights[static_cast<size_t>(z) * terrain.width + x] -= dip * (1 - t * t);
            }
        }
    }
}

// Two samples a side make at least one cell, which SurfaceAt needs to interpolate, and the lower
// limit on cellSize keeps its division away from zero.
TerrainData ReadTerrain(const JsonReader& reader) {
    TerrainData terrain;
    terrain.origin = reader.Vector("origin");
    terrain.cellSize = reader.NumberIn("cellSize", 0.1f, 100);
    terrain.width = reader.Integer("width", 2, kMaxTerrainSamples);
    terrain.depth = reader.Integer("depth", 2, kMaxTerrainSamples);
    bool hasHeights = reader.Has("heights"), hasGenerator = reader.Has("generator");
    // The flags are equal when both members are given and when neither is, so one test covers both
    // mistakes.
    if (hasHeights == hasGenerator) reader.Fail("heights", "give exactly one of heights or generator");
    if (hasHeights) {
        terrain.heights = reader.Numbers("heights");
        size_t expected = static_cast<size_t>(terrain.width) * static_cast<size_t>(terrain.depth);
        // A 3 × 4 grid needs exactly 12 numbers. Without this check a wrong count would get
        // through, and SurfaceAt would answer with a flat ground.
        if (terrain.heights.size() != expected)
            reader.Fail("heights", "needs width × depth = " + std::to_string(expected) + " numbers, has " +
                                       std::to_string(terrain.heights.size()));
    } else {
        JsonReader generator = reader.Object("generator");
        terrain.heights = GenerateHeights(generator, terrain.width, terrain.depth, terrain.cellSize);
        DigBasins(generator, terrain);
    }
    return terrain;
}

PedestrianData ReadPedestrian(const JsonReader& reader, size_t index) {
    PedestrianData pedestrian;
    pedestrian.name = reader.String("name", "Pedestrian " + std::to_string(index + 1), JsonReader::kMaxNameBytes);
    pedestrian.pose = ReadPose(reader);
    // The lower limit is above zero, so a pedestrian cannot be given a speed that leaves it
    // standing.
    pedestrian.speed = reader.NumberIn("speed", 0.1f, 10, 1.2f);
    pedestrian.loop = reader.Bool("loop", true);
    pedestrian.path = LevelLimits::Points(reader, "path", 2, LevelLimits::kPathPoints);
    return pedestrian;
}

LightData ReadLight(const JsonReader& reader, size_t index) {
    LightData light;
    light.name = reader.String("name", "Light " + std::to_string(index + 1), JsonReader::kMaxNameBytes);
    std::string type = reader.String("type", "directional", JsonReader::kMaxNameBytes);
    // The match is exact, capitals included. A light without a type is directional.
    if (type == "directional") light.type = engine::LightType::Directional;
    else if (type == "point") light.type = engine::LightType::Point;
    else if (type == "spot") light.type = engine::LightType::Spot;
    else reader.Fail("type", "unknown light type '" + type + "' (directional, point or spot)");
    light.color = reader.ColorOf("color", engine::Color::white());
    light.intensity = reader.NumberIn("intensity", 0, 100, 1.0f);
    // Range and spot angle are read whatever the type is, so a value out of range fails even on a
    // directional light.
    light.range = reader.NumberIn("range", 0.1f, 10000, 10.0f);
    light.spotAngle = reader.NumberIn("spotAngle", 1, 179, 30.0f);
    light.pose = ReadPose(reader);
    return light;
}

// Each default is the value the struct starts with, so changing it in AtmosphereData changes what
// a file gets when it leaves that member out.
AtmosphereData ReadAtmosphere(const JsonReader& reader) {
    AtmosphereData atmosphere;
    atmosphere.sky = reader.ColorOf("skyColor", atmosphere.sky);
    atmosphere.ambient = reader.ColorOf("ambientColor", atmosphere.ambient);
    atmosphere.fog = reader.Bool("fog", atmosphere.fog);
    atmosphere.fogColor = reader.ColorOf("fogColor", atmosphere.fogColor);
    atmosphere.fogDensity = reader.NumberIn("fogDensity", 0, 1, atmosphere.fogDensity);
    return atmosphere;
}

// Keeps the order of the entries and passes each reader its index, from which unnamed entries are
// numbered.
template <class T, class F>
std::vector<T> ReadEach(const std::vector<JsonReader>& entries, F&& read) {
    std::vector<T> result;
    for (size_t i = 0; i < entries.size(); ++i) result.push_back(read(entries[i], i));
    return result;
}

EnvironmentData ReadEnvironment(const JsonReader& top, int number) {
    EnvironmentData data;
    data.number = number;
    data.terrain = ReadTerrain(top.Object("terrain"));
    // At least one road is required, while water may be missing altogether.
    data.roads = ReadVolumes(LevelLimits::Objects(top, "roads", 1, LevelLimits::kRoads), "Road ");
    data.water = ReadVolumes(LevelLimits::Objects(top, "water", 0, LevelLimits::kWater), "Water ");
    const std::string roadside = top.String("roadside", "pavement", JsonReader::kMaxNameBytes);
    if (roadside != "pavement" && roadside != "verge")
        top.Fail("roadside", "unknown roadside '" + roadside + "' (known: pavement, verge)");
    // Other words have failed above, so whatever is not a verge here is a pavement.
    data.roadside = roadside == "verge" ? Roadside::Verge : Roadside::Pavement;
    // Has to come after both the terrain and the roads are read. Later users of data.terrain get
    // these heights, not the ones in the file.
    RoadEmbankment::Shape(data.terrain, data.roads);  // the ground as it is played, collided with and drawn
    data.boundary = ReadVolume(top.Object("boundary"), "Boundary");
    data.props = ReadEach<PropData>(LevelLimits::Objects(top, "props", 0, LevelLimits::kProps), [](const JsonReader& r, size_t) {
        PropData prop{r.String("kind", JsonReader::kMaxNameBytes), ReadPose(r)};
        // An unknown kind stops the load here, with the known kinds listed in the message, since
        // the scene builder looks each prop up by this name.
        if (!FindPropKind(prop.kind)) {
            std::string known;
            for (const PropKind& kind : PropKinds()) known += (known.empty() ? "" : ", ") + kind.name;
            r.Fail("kind", "unknown prop kind '" + prop.kind + "' (known: " + known + ")");
        }
        return prop;
    });
    data.pedestrians = ReadEach<PedestrianData>(LevelLimits::Objects(top, "pedestrians", 0, LevelLimits::kPedestrians), ReadPedestrian);
    // A file without coins is valid and leaves the list empty.
    if (top.Has("coins")) data.coins = LevelLimits::Points(top, "coins", 0, LevelLimits::kCoins);
    data.triggers = ReadEach<TriggerData>(LevelLimits::Objects(top, "triggers", 0, LevelLimits::kTriggers), [](const JsonReader& r, size_t i) {
        TriggerData trigger{ReadVolume(r, ""), r.String("tag", JsonReader::kMaxNameBytes)};
        const auto& tags = TriggerTags();
        if (std::find(tags.begin(), tags.end(), trigger.tag) == tags.end())
            r.Fail("tag", "unknown trigger tag '" + trigger.tag + "'");
        // ReadVolume was given an empty default so that a missing name shows up here. The number
        // counts all triggers, not those with the same tag: an unnamed "turnleft" in third place
        // becomes "turnleft 3".
        if (trigger.volume.name.empty()) trigger.volume.name = trigger.tag + " " + std::to_string(i + 1);
        return trigger;
    });
    data.lights = ReadEach<LightData>(LevelLimits::Objects(top, "lights", 0, LevelLimits::kLights), ReadLight);
    if (auto atmosphere = top.OptionalObject("atmosphere")) data.atmosphere = ReadAtmosphere(*atmosphere);
    return data;
}

}  // namespace

// Blends the four samples around the point, first along x on both rows of the cell, then between
// the rows along z.
float TerrainData::SurfaceAt(float x, float z) const {
    // A grid without a cell, or one whose heights do not match its size, counts as flat ground at
    // origin.y, which keeps the lookups below inside the array.
    if (width < 2 || depth < 2 || heights.size() != static_cast<size_t>(width) * depth) return origin.y;
    const float gx = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(width - 1));
    const float gz = std::clamp((z - origin.z) / cellSize, 0.0f, static_cast<float>(depth - 1));
    // On the last sample the cell index is held one back, so that x0 + 1 still exists. With width
    // 5 and gx = 4, x0 is 3 and fx is 1, which gives exactly the edge's height.
    const int x0 = std::min(static_cast<int>(gx), width - 2), z0 = std::min(static_cast<int>(gz), depth - 2);
    const float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    auto h = [&](int ix, int iz) { return heights[static_cast<size_t>(iz) * width + ix]; };
    // With 1 and 3 on the near row, 5 and 7 on the far one, fx = 0.5 and fz = 0.25, near is 2, far
    // is 6 and the result is origin.y + 3.
    const float near = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * fx;
    const float far = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * fx;
    return origin.y + near + (far - near) * fz;
}

// Built on the first call and kept until the program ends, so the reference stays valid. Tags are
// compared exactly, and their capitals differ from one to the next.
const std::vector<std::string>& TriggerTags() {
    static const std::vector<std::string> tags = {"AreaTrigger", "turnleft",  "turnright",     "stayforward",
                                                  "CutScene",    "LevelFail", "WaterParticles"};
    return tags;
}

int EnvironmentNumberOf(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string prefix = "offroad", suffix = ".json";
    // The name has to be longer than prefix and suffix together, so "offroad.json" fails here and
    // digits[0] below exists.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Decimal without leading zeros, as the layouts' environment numbers are written.
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    // At most six digits always fit an int. As a leading zero is refused, "offroad0.json" and
    // "offroad07.json" both give -1, and a valid number lies between 1 and 999999.
    return std::stoi(digits);
}

namespace {

EnvironmentData ReadEnvironmentFile(const std::filesystem::path& path, const JsonReader& top) {
    const int number = EnvironmentNumberOf(path);
    if (number < 0) throw DataError(top.file() + ": an environment file is named offroad<N>.json");
    return ReadEnvironment(top, number);
}

}  // namespace

// The result is assigned only once the whole file has been read, so a failed read leaves out as it
// was.
bool LoadEnvironmentData(const std::filesystem::path& path, EnvironmentData& out, std::string* error) {
    return JsonReader::ReadFile(path, "Environment", error,
                                [&](const JsonReader& top) { out = ReadEnvironmentFile(path, top); });
}

EnvironmentData ReadEnvironmentData(const std::filesystem::path& path) {
    const nlohmann::json document = JsonReader::ParseFile(path);
    return ReadEnvironmentFile(path, JsonReader(document, path.filename().string()));
}

}  // namespace game
