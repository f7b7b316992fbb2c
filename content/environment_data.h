#pragma once

#include "content/world_data.h"
#include "core/math/color.h"
#include "core/graphics/light.h"
#include "core/math/vector3.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// A height field: width × depth samples cellSize apart from origin along +X and +Z;
// heights[z * width + x] is added to origin.y.
struct TerrainData {
    engine::Vector3 origin;
    int width = 0;
    int depth = 0;
    float cellSize = 1;
    std::vector<float> heights;

    // The ground's world height at (x, z), between the samples as the height field runs;
    // outside the grid, the nearest edge's.
    float SurfaceAt(float x, float z) const;
};

struct PropData {
    std::string kind;  // one of PropKinds()
    PoseData pose;
};

// A figure walking its path, first point to last (and back to the first when loop is on).
struct PedestrianData {
    std::string name;
    PoseData pose;
    float speed = 1.2f;
    bool loop = true;
    std::vector<engine::Vector3> path;
};

// A trigger box whose tag tells the vehicle what to do (see TriggerTags()).
struct TriggerData {
    VolumeData volume;
    std::string tag;
};

struct LightData {
    std::string name;
    engine::LightType type = engine::LightType::Directional;
    engine::Color color = engine::Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    PoseData pose;
};

struct AtmosphereData {
    engine::Color sky{0.53f, 0.74f, 0.92f, 1};
    engine::Color ambient{0.45f, 0.45f, 0.5f, 1};
    bool fog = false;
    engine::Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.01f;
};

// What lines the roads: kerbs and pavements (town, port) or a grass verge with painted
// edge lines (countryside).
enum class Roadside { Pavement, Verge };

// Everything an environment scene ("offroad" + number) is built from.
struct EnvironmentData {
    int number = 0;
    TerrainData terrain;
    std::vector<VolumeData> roads;
    Roadside roadside = Roadside::Pavement;
    std::vector<VolumeData> water;
    VolumeData boundary;
    std::vector<PropData> props;
    std::vector<PedestrianData> pedestrians;
    std::vector<engine::Vector3> coins;
    std::vector<TriggerData> triggers;
    std::vector<LightData> lights;
    AtmosphereData atmosphere;
};

// The tags an environment trigger may carry.
const std::vector<std::string>& TriggerTags();

// Reads assets/environments/offroad<N>.json; the number comes from the file name. On failure
// returns false, logs, and fills *error (when given) with a message naming file and member.
bool LoadEnvironmentData(const std::filesystem::path& path, EnvironmentData& out, std::string* error = nullptr);
// The same without logging: throws DataError naming file and member, for a caller that
// reports the failure itself (the environment scene's preparation).
EnvironmentData ReadEnvironmentData(const std::filesystem::path& path);

// The number in "offroad<N>.json", or -1 when the name has another form.
int EnvironmentNumberOf(const std::filesystem::path& path);

}  // namespace game
