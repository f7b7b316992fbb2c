#include "content/level_check.h"

#include "content/environment_data.h"
#include "content/environment_scene_builder.h"
#include "content/game_scenes.h"
#include "content/level_data.h"
#include "content/level_nav_mesh.h"
#include "content/parking_layout_builder.h"
#include "content/parking_level_data.h"
#include "content/prop_kinds.h"
#include "content/road_embankment.h"
#include "core/navigation/nav_mesh.h"
#include "platform/vehicle/vehicle_data.h"

#include <algorithm>

namespace game {

namespace {

// How far a zone's or pose's floor point may lie from the navigation mesh.
constexpr float kOnMeshDistance = 1.5f;
// Metres a vehicle backing into a spot needs either side of itself.
constexpr float kSideRoom = 0.3f;

std::string FileOf(const std::filesystem::path& path) { return path.filename().string(); }

// Empty when the route is whole (or starts off the mesh, which the check of its start
// reports); otherwise what is wrong with it.
std::string RouteProblem(const engine::NavMesh& mesh, engine::Vector3 from, engine::Vector3 to, const std::string& fromName) {
    engine::Vector3 snapped;
    if (!mesh.SamplePosition(to, kOnMeshDistance, snapped)) return "is off the drivable roads";
    if (!mesh.SamplePosition(from, kOnMeshDistance, snapped)) return {};  // the check of `from` itself says so
    std::vector<engine::Vector3> corners;
    if (mesh.CalculatePath(from, to, corners) != engine::NavMeshPathStatus::PathComplete)
        return "cannot be reached from " + fromName;
    return {};
}

engine::Vector3 Floor(engine::Vector3 point) { return {point.x, 0, point.z}; }

// The barrier in the way of a vehicle `halfWidth` either side of the line from `from` to
// `to`, or null when the way is clear.
const VolumeData* BarrierOnTheWay(const std::vector<VolumeData>& barriers, engine::Vector3 from, engine::Vector3 to,
                                  float halfWidth) {
    const engine::Vector3 line = Floor(to - from);
    const float length = line.magnitude();
    if (length < 1e-3f) return nullptr;
    const engine::Vector3 along = line * (1 / length), across{along.z, 0, -along.x};
    constexpr float kStep = 0.2f;  // finer than the thinnest post
    for (float d = 0; d <= length; d += kStep)
        for (float side = -halfWidth; side <= halfWidth + 1e-4f; side += kStep)
            for (const VolumeData& barrier : barriers)
                if (const engine::Vector3 p = from + along * d + across * side; RoadEmbankment::DistanceOutside(barrier, p.x, p.z) == 0)
                    return &barrier;
    return nullptr;
}

// The props of an environment a vehicle cannot drive through, as volumes named after their entry.
std::vector<VolumeData> SolidProps(const EnvironmentData& data) {
    std::vector<VolumeData> solid;
    for (size_t i = 0; i < data.props.size(); ++i) {
        const PropData& prop = data.props[i];
        const PropKind* kind = FindPropKind(prop.kind);
        if (!kind || kind->knockOver) continue;
        solid.push_back({"props[" + std::to_string(i) + "] (" + prop.kind + ")",
                         prop.pose.position + engine::Vector3{0, kind->size.y / 2, 0}, kind->size, prop.pose.rotation.y});
    }
    return solid;
}

// Every level the folder's list names, loaded and handed to `check` with its file name; a list
// or level that does not load is a problem of its own.
template <typename Level, typename Load, typename Refused, typename Check>
void ForEachListedLevel(const std::filesystem::path& folder, const std::vector<std::string>& names, Load load,
                        Refused refused, Check check) {
    std::string error;
    for (const std::string& name : names) {
        Level level;
        if (!load(folder / (name + ".json"), level, &error)) {
            refused(name + ".json", error);
            continue;
        }
        check(name + ".json", level);
    }
}

}  // namespace

LevelCheck::LevelCheck(std::filesystem::path assetsDir, bool rebake, std::filesystem::path playerLevels)
    : assets_(std::move(assetsDir)), rebake_(rebake), playerLevels_(std::move(playerLevels)) {}

std::filesystem::path LevelCheck::LevelFolder(const char* mode) const {
    return playerLevels_.empty() ? assets_ / "levels" / mode : playerLevels_ / mode;
}

bool LevelCheck::LevelNames(const std::filesystem::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::string error;
    if (playerLevels_.empty()) {
        if (LoadLevelList(folder / "levels.json", names, &error)) return true;
        problems_.push_back(error);
        return false;
    }
    // A player's folder: every level file in it; a missing folder holds none.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != "levels")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return true;
}

void LevelCheck::Problem(const std::string& file, const std::string& member, const std::string& what) {
    LevelProblem(file, file + ": " + (member.empty() ? "" : member + ": ") + what);
}

void LevelCheck::LevelProblem(const std::string& file, const std::string& line) {
    problems_.push_back(line);
    if (!levelFolder_.empty()) levelProblems_[levelFolder_ / file].push_back(line);
}

std::vector<std::string> LevelCheck::ProblemsOf(const std::filesystem::path& levelFile) const {
    auto found = levelProblems_.find(levelFile);
    return found == levelProblems_.end() ? std::vector<std::string>{} : found->second;
}

std::shared_ptr<engine::NavMesh> LevelCheck::LevelMesh(const std::filesystem::path& levelFile, const std::string& member,
                                                       const engine::NavMeshSource& source,
                                                       const engine::NavMeshBuildSettings& settings) {
    const LevelNavMesh::Checked checked = LevelNavMesh::Check(levelFile, source, settings, rebake_);
    if (!checked.mesh) {
        Problem(FileOf(levelFile), member, "no navigation mesh: " + checked.error);
        return nullptr;
    }
    const std::string baked = FileOf(LevelNavMesh::BakedFileOf(levelFile));
    if (checked.rewritten) rebaked_.push_back(baked);
    // A player's own level has no baked mesh: the game builds it when the level loads.
    if (!checked.bakeProblem.empty() && playerLevels_.empty())
        Problem(baked, "", checked.bakeProblem + " (shuttle-trails --bake-navmeshes writes it anew)");
    return checked.mesh;
}

std::vector<std::string> LevelCheck::Run() {
    problems_.clear();
    rebaked_.clear();
    levelProblems_.clear();
    CheckVehicles();
    CheckEnvironments();
    CheckMissions();
    CheckParkingLots();
    levelFolder_.clear();
    return problems_;
}

void LevelCheck::CheckVehicles() {
    for (const std::string& name : VehicleNames()) {
        std::string error;
        auto vehicle = platform::VehicleData::Load(assets_ / "vehicles" / (name + ".json"), &error);
        if (!vehicle) {
            problems_.push_back(error);
            continue;
        }
        widestHalfWidth_ = std::max(widestHalfWidth_, vehicle->bodySize.x / 2);
        if (vehicle->bodySize.x / 2 > EnvironmentSceneBuilder::kRouteClearance)
            Problem(name + ".json", "body.size", "wider than the routes the guidance line keeps to the roads");
    }
}

void LevelCheck::CheckEnvironments() {
    // Built once here and kept for the mission checks.
    meshes_.clear();
    solidProps_.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assets_ / "environments", ec)) {
        const int number = EnvironmentNumberOf(entry.path());
        if (number < 0) continue;
        EnvironmentData data;
        std::string error;
        if (!LoadEnvironmentData(entry.path(), data, &error)) {
            problems_.push_back(error);
            continue;
        }
        auto mesh = LevelMesh(entry.path(), "roads", EnvironmentSceneBuilder::NavSource(data), EnvironmentSceneBuilder::NavSettings());
        if (!mesh) continue;
        meshes_[number] = mesh;
        solidProps_[number] = SolidProps(data);
    }
    if (ec) Problem("environments", "", "cannot be read: " + ec.message());
}

void LevelCheck::CheckMissions() {
    std::vector<std::string> names;
    const std::filesystem::path folder = LevelFolder("mission");
    if (!LevelNames(folder, names)) return;
    levelFolder_ = folder;
    auto refused = [this](const std::string& file, const std::string& error) { LevelProblem(file, error); };
    ForEachListedLevel<LevelData>(folder, names, LoadLevelData, refused,
                                  [this](const std::string& file, const LevelData& level) {
        auto mesh = meshes_.find(level.environment);
        if (mesh == meshes_.end()) {
            Problem(file, "environment", "offroad" + std::to_string(level.environment) + ".json is missing or did not load");
            return;
        }
        const engine::Vector3 start = Floor(level.truckStart.position);
        const engine::Vector3 pick = level.pickUp.pose.position, drop = level.dropOff.pose.position;
        if (std::string why = RouteProblem(*mesh->second, start, start, "vehicle.start"); !why.empty())
            Problem(file, "vehicle.start", why);
        else if (std::string whyPick = RouteProblem(*mesh->second, start, pick, "vehicle.start"); !whyPick.empty())
            Problem(file, "pickUp.position", whyPick);
        if (std::string why = RouteProblem(*mesh->second, pick, drop, "pickUp.position"); !why.empty())
            Problem(file, "dropOff.position", why);
        // The route markers lead the way: a solid prop across that lane blocks it, whatever
        // detour the roads may offer.
        const std::vector<VolumeData>& props = solidProps_[level.environment];
        auto checkLeg = [&](const char* member, engine::Vector3 from, const std::vector<engine::Vector3>& markers) {
            for (const engine::Vector3& to : markers) {
                if (const VolumeData* prop = BarrierOnTheWay(props, Floor(from), Floor(to), widestHalfWidth_)) {
                    Problem(file, member, "the lane is blocked by " + prop->name);
                    return;
                }
                from = to;
            }
        };
        checkLeg("route.startToPick", start, level.startToPick);
        checkLeg("route.pickToDrop", pick, level.pickToDrop);
    });
}

void LevelCheck::CheckParkingLots() {
    std::vector<std::string> names;
    const std::filesystem::path folder = LevelFolder("parking");
    if (!LevelNames(folder, names)) return;
    levelFolder_ = folder;
    auto refused = [this](const std::string& file, const std::string& error) { LevelProblem(file, error); };
    ForEachListedLevel<ParkingLevelData>(folder, names, LoadParkingLevelData, refused,
                                         [this, &folder](const std::string& file, const ParkingLevelData& lot) {
        auto mesh = LevelMesh(folder / file, "ground", ParkingLayoutBuilder::NavSource(lot), ParkingLayoutBuilder::NavSettings());
        if (!mesh) return;
        const engine::Vector3 start = Floor(lot.truckStart.position);
        const engine::Vector3 entrance = ParkingLayoutBuilder::EntrancePoint(lot.spot);
        const engine::Vector3 axis = Floor(lot.spot.zone.pose.Rotation() * engine::Vector3::forward()).normalized();
        if (ParkingLayoutBuilder::BacksIntoSpot(start, lot.truckStart.Rotation() * engine::Vector3::forward(), entrance, axis)) {
            // It backs straight in: nothing may stand on the way.
            const engine::Vector3 deepEnd = lot.spot.zone.pose.position + axis * (lot.spot.zone.size.z / 2 - lot.spot.finishDepth);
            if (const VolumeData* barrier = BarrierOnTheWay(lot.barriers, start, deepEnd, widestHalfWidth_ + kSideRoom))
                Problem(file, "vehicle.start", "backing into the spot runs into the barrier " + barrier->name);
            return;
        }
        // A vehicle lines up on a straight run in front of the spot's open end, then drives in.
        const engine::Vector3 runUp = ParkingLayoutBuilder::RunUpPoint(lot.spot);
        if (std::string why = RouteProblem(*mesh, start, start, "vehicle.start"); !why.empty())
            Problem(file, "vehicle.start", why);
        else if (std::string whyRunUp = RouteProblem(*mesh, start, runUp, "vehicle.start"); !whyRunUp.empty())
            Problem(file, "spot.position", "the run-up in front of the spot " + whyRunUp);
        // Reaching the run-up is not enough: the straight from there into the spot must be clear.
        else if (const VolumeData* barrier = BarrierOnTheWay(lot.barriers, runUp, entrance, widestHalfWidth_))
            Problem(file, "spot.position", "the way in from the run-up runs into the barrier " + barrier->name);
    });
}

}  // namespace game
