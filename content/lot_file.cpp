/*
 * Turns a lot editor grid into a parking level, writes it as JSON and reads the grid back. Layout
 * works out walls, bay, obstacles, start and time limit in metres; Text writes that layout
 * together with the raw grid; Save checks the name and replaces the file. ReadGrid goes the other
 * way, but only from the editor member, so changes made by hand to the barriers are not seen by
 * the editor and are lost when it next saves the lot.
 */
#include "content/lot_file.h"

#include "core/storage/durable_file.h"
#include "core/storage/json_reader.h"
#include "core/system/logger.h"

#include <cctype>
#include <cmath>

namespace game {

namespace {

using Json = nlohmann::json;
using engine::Vector3;

constexpr float kWallHeight = 1, kWallThickness = 0.4f;
constexpr float kGroundThickness = 0.5f;
constexpr float kDrivePace = 6;  // metres a second, as the game's own lots are timed

float LotWidth() { return LotGrid::kColumns * LotGrid::kCellMetres; }
float LotLength() { return LotGrid::kRows * LotGrid::kCellMetres; }

// The lot is centred on the origin, with row 0 at the negative z end. The half moves from a cell's
// corner to its middle: column 0 lies half a cell inside the left edge, at kCellMetres / 2 -
// LotWidth() / 2.
Vector3 CellCentre(int column, int row) {
    return {(static_cast<float>(column) + 0.5f) * LotGrid::kCellMetres - LotWidth() / 2, 0,
            (static_cast<float>(row) + 0.5f) * LotGrid::kCellMetres - LotLength() / 2};
}

// A facing counts quarter turns, so 3 gives 270 degrees. The cases in Turned must stay in step
// with this, or the bay's walls would be placed for one direction and rotated for another.
float YawOf(int facing) { return 90.0f * static_cast<float>(facing); }

// `local` (x across, z along the facing) turned to the world round `centre`.
Vector3 Turned(Vector3 centre, int facing, float x, float z) {
    // Quarter turns need only swaps and signs, so no rounding creeps in. Facing Right, a point 5
    // ahead (x 0, z 5) lands at x 5, z 0.
    switch (facing) {
        case LotGrid::Right: return centre + Vector3{z, 0, -x};
        case LotGrid::Down: return centre + Vector3{-x, 0, -z};
        case LotGrid::Left: return centre + Vector3{-z, 0, x};
        default: return centre + Vector3{x, 0, z};
    }
}

// The height of `centre` is ignored: the box is raised by half its height so that it stands on the
// ground at 0.
void Wall(ParkingLevelData& lot, std::string name, Vector3 centre, float width, float length, float yaw) {
    lot.barriers.push_back({std::move(name), {centre.x, kWallHeight / 2, centre.z}, {width, kWallHeight, length}, yaw});
}

Json Point(Vector3 p) { return Json::array({p.x, p.y, p.z}); }

Json Volume(const VolumeData& volume) {
    Json out{{"name", volume.name}, {"center", Point(volume.center)}, {"size", Point(volume.size)}};
    // A missing yaw stands for 0, which keeps the unturned volumes short in the file.
    if (volume.yaw != 0) out["yaw"] = volume.yaw;
    return out;
}

// Column, row, facing: the order SpotOf reads them back in.
Json SpotJson(const LotGrid::Spot& spot) { return Json::array({spot.column, spot.row, spot.facing}); }

LotGrid::Spot SpotOf(const engine::JsonReader& editor, std::string_view key) {
    const std::vector<float> numbers = editor.Numbers(key);
    // The count has to be checked before the three numbers are indexed below. Fractions are cut
    // off by the casts, and ranges are not checked here.
    if (numbers.size() != 3) editor.Fail(key, "expected [column, row, facing]");
    return {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2])};
}

}  // namespace

ParkingLevelData LotFile::Layout(const LotGrid& grid, const std::string& name) {
    ParkingLevelData lot;
    lot.name = name;
    lot.objective = "Drive across " + name + " and park the bus in the marked bay.";
    const float width = LotWidth(), length = LotLength();
    // Sunk by half its thickness, so the drivable top lies exactly at height 0, where the walls,
    // cones and bay are placed.
    lot.ground.push_back({"Lot", {0, -kGroundThickness / 2, 0}, {width, kGroundThickness, length}, 0});
    Wall(lot, "Wall near", {0, 0, -length / 2}, width, kWallThickness, 0);
    Wall(lot, "Wall far", {0, 0, length / 2}, width, kWallThickness, 0);
    Wall(lot, "Wall left", {-width / 2, 0, 0}, kWallThickness, length, 0);
    Wall(lot, "Wall right", {width / 2, 0, 0}, kWallThickness, length, 0);

    const LotGrid::Spot& bay = grid.bay();
    const Vector3 bayCentre = CellCentre(bay.column, bay.row);
    const float yaw = YawOf(bay.facing);
    // The side walls' centres lie 5 / 2 + 0.4 = 2.9 m from the bay's middle. Half of the 0.4 m
    // thickness reaches inwards, so 0.2 m stays clear on each side of the bay.
    const float side = kBayWidth / 2 + 0.4f, end = kBayLength / 2 + 0.4f;
    Wall(lot, "Bay left", Turned(bayCentre, bay.facing, -side, 0), kWallThickness, kBayLength, yaw);
    Wall(lot, "Bay right", Turned(bayCentre, bay.facing, side, 0), kWallThickness, kBayLength, yaw);
    // 2 * 2.9 + 0.4 = 6.2 m wide, reaching the outer faces of both side walls. The side opposite
    // gets no wall: the bus drives in there, along the bay's facing.
    Wall(lot, "Bay end", Turned(bayCentre, bay.facing, 0, end), 2 * side + kWallThickness, kWallThickness, yaw);
    lot.spot.zone = {PoseData{bayCentre, {0, yaw, 0}}, {kBayWidth, 3, kBayLength}};
    lot.spot.finishDepth = kFinishDepth;

    // Blocks and cones are numbered separately from 1, in row order, to give the barriers distinct
    // names.
    int blocks = 0, cones = 0;
    for (int row = 0; row < LotGrid::kRows; ++row)
        for (int column = 0; column < LotGrid::kColumns; ++column) {
            const Vector3 at = CellCentre(column, row);
            // A block fills its whole cell, so neighbouring barrier cells join into a wall without
            // gaps, while a cone takes only the middle of its cell.
            if (grid.At(column, row) == LotGrid::Cell::Barrier)
                lot.barriers.push_back({"Block " + std::to_string(++blocks), {at.x, kWallHeight / 2, at.z},
                                        {LotGrid::kCellMetres, kWallHeight, LotGrid::kCellMetres}, 0});
            else if (grid.At(column, row) == LotGrid::Cell::Cone)
                lot.barriers.push_back({"Cone " + std::to_string(++cones), {at.x, kConeHeight / 2, at.z},
                                        {kConeSize, kConeHeight, kConeSize}, 0});
        }

    const LotGrid::Spot& start = grid.start();
    // The start is lifted half a metre, so the vehicle is placed above the slab and not level with
    // its surface.
    lot.truckStart = PoseData{CellCentre(start.column, start.row) + Vector3{0, 0.5f, 0}, {0, YawOf(start.facing), 0}};
    // Timed as the game's lots are: the way there at a steady pace, a few seconds to line up, slack.
    const Vector3 way = bayCentre - lot.truckStart.position;
    // Measured along the two axes, not as the crow flies, plus one bay length for driving in. The
    // lifted start's height plays no part.
    const float metres = std::abs(way.x) + std::abs(way.z) + kBayLength;
    // Rounded up to a multiple of 5 seconds. For a bay 30 m across and 40 m along: 84 m / 6 = 14
    // s, plus 8 is 22, times 1.9 is 41.8, which becomes 45.
    lot.levelTime = 5 * static_cast<int>(std::ceil((metres / kDrivePace + 8) * 1.9f / 5));
    lot.levelReward = 0;
    return lot;
}

// The layout is worked out anew from the grid on each call, so the level part and the editor part
// of one text describe the same lot.
std::string LotFile::Text(const LotGrid& grid, const std::string& name) {
    const ParkingLevelData lot = Layout(grid, name);
    Json barriers = Json::array(), ground = Json::array();
    for (const VolumeData& slab : lot.ground) ground.push_back(Volume(slab));
    for (const VolumeData& barrier : lot.barriers) barriers.push_back(Volume(barrier));
    const Json file{
        {"time", lot.levelTime},
        {"reward", lot.levelReward},
        {"objective", lot.objective},
        {"vehicle", {{"start", {{"position", Point(lot.truckStart.position)}, {"rotation", Point(lot.truckStart.rotation)}}}}},
        {"ground", ground},
        {"barriers", barriers},
        {"spot",
         {{"position", Point(lot.spot.zone.pose.position)},
          {"rotation", Point(lot.spot.zone.pose.rotation)},
          {"size", Point(lot.spot.zone.size)},
          {"finish", lot.spot.finishDepth}}},
        {kEditorMember, {{"rows", grid.Rows()}, {"bay", SpotJson(grid.bay())}, {"start", SpotJson(grid.start())}}},
    };
    return file.dump(1) + "\n";
}

bool LotFile::Save(const LotGrid& grid, const std::filesystem::path& folder, const std::string& name, std::string& error) {
    // The name becomes part of a path, so it is checked before a folder or file is touched.
    if (!ValidName(name)) {
        error = "'" + name + "' is not a lot name (letters, digits, blanks, _ and -, at most 40)";
        return false;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path file = folder / (name + ".json");
    // A folder that already exists is no error. If it could not be made, the write is not tried,
    // and the message then carries the system's reason.
    if (made || !engine::DurableFile::Replace(file, Text(grid, name))) {
        error = "cannot write " + file.string() + (made ? ": " + made.message() : "");
        engine::Logger::Error("Lot editor: " + error);
        return false;
    }
    engine::Logger::Info("Lot editor: saved " + file.string());
    return true;
}

// The grid is filled only at the end of the callback, so a file that fails on the way gives an
// empty result and not a half-read grid.
std::optional<LotGrid> LotFile::ReadGrid(const std::filesystem::path& file, std::string& error) {
    std::optional<LotGrid> grid;
    engine::JsonReader::ReadFile(file, "Lot", &error, [&](const engine::JsonReader& top) {
        // Hand-made and shipped layouts lack this member. They are turned down with a message,
        // since a grid cannot be recovered from barriers alone.
        if (!top.Has(kEditorMember)) {
            error = file.filename().string() + ": not made with the lot editor";
            return;
        }
        const engine::JsonReader editor = top.Object(kEditorMember);
        LotGrid read;
        std::string why;
        if (!LotGrid::FromRows(editor.Strings("rows"), SpotOf(editor, "bay"), SpotOf(editor, "start"), read, why))
            editor.Fail("rows", why);
        grid = std::move(read);
    });
    return grid;
}

// Blanks may stand inside a name but not at its ends: "My lot 2" passes, " lot" does not. The
// limit of 40 counts bytes.
bool LotFile::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 40 || name.front() == ' ' || name.back() == ' ') return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace game
