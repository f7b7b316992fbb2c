#pragma once

#include "content/parking_level_data.h"
#include "frontend/lot_grid.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The lot editor's grid as a parking layout file: the lot's ground walled all round, a
// barrier block for every barrier cell, a cone-sized barrier for every cone, the bay with
// walls along its sides and far end, and the start. The grid itself is kept in the file's
// "editor" member (which the game's reader passes over), so EDIT opens it again as it was.
class LotFile {
public:
    static constexpr const char* kEditorMember = "editor";
    static constexpr float kBayWidth = 5, kBayLength = 14, kFinishDepth = 2;
    static constexpr float kConeSize = 0.5f, kConeHeight = 0.8f;

    // The layout a grid makes, under `name`.
    static ParkingLevelData Layout(const LotGrid& grid, const std::string& name);
    // The file's text: the layout in the shipped format, with the grid.
    static std::string Text(const LotGrid& grid, const std::string& name);
    // Writes <folder>/<name>.json through a synced temporary file renamed over it, so a
    // crash never leaves half a file; false (and `error` says why) when it could not.
    static bool Save(const LotGrid& grid, const std::filesystem::path& folder, const std::string& name, std::string& error);
    // The grid a file the editor wrote holds; nothing (and `error` says why) for any other file.
    static std::optional<LotGrid> ReadGrid(const std::filesystem::path& file, std::string& error);
    // A lot name a player may give: letters, digits, blanks, '_' and '-', 1 to 40 of them.
    static bool ValidName(const std::string& name);
};

}  // namespace game
