#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Finds the game's data at run time, so a build tree, an installed tree and a package all
// run the same binary: --assets DIR when given, else `assets` next to the executable (a
// build tree), else `../share/shuttle-trails` from it (an installed tree).
class AssetsLocator {
public:
    // The file every assets folder has; a folder without it is not the game's data.
    static constexpr const char* kMarker = "config/settings.json";

    // The folders looked at, in order, for an executable at `executable`.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable);
    // The first folder that holds the game's data; without one, nothing, and `error` lists
    // every folder looked at.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& explicitDir,
                                                     const std::filesystem::path& executable, std::string& error);
    // This process's executable (/proc/self/exe).
    static std::filesystem::path RunningExecutable();
    static bool HoldsAssets(const std::filesystem::path& dir);
};

}  // namespace game
