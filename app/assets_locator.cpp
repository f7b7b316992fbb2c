/*
 * Chooses the data folder by testing for the marker file. An explicit folder is final: if it
 * fails, the places near the executable are not tried.
 */
#include "app/assets_locator.h"

#include <system_error>

namespace game {

namespace fs = std::filesystem;

std::vector<fs::path> AssetsLocator::Candidates(const fs::path& executable) {
    const fs::path dir = executable.parent_path();
    // For /opt/game/bin/run these are /opt/game/bin/assets and /opt/game/share/shuttle-trails.
    return {dir / "assets", (dir / ".." / "share" / "shuttle-trails").lexically_normal()};
}

bool AssetsLocator::HoldsAssets(const fs::path& dir) {
    std::error_code error;
    // The error code keeps a failed lookup from throwing; it counts as no assets.
    return fs::is_regular_file(dir / kMarker, error);
}

std::optional<fs::path> AssetsLocator::Find(const fs::path& explicitDir, const fs::path& executable, std::string& error) {
    if (!explicitDir.empty()) {
        if (HoldsAssets(explicitDir)) return explicitDir;
        error = "--assets " + explicitDir.string() + " holds no game data (no " + kMarker + ")";
        return std::nullopt;
    }
    const std::vector<fs::path> candidates = Candidates(executable);
    for (const fs::path& dir : candidates)
        if (HoldsAssets(dir)) return dir;
    error = "cannot find the game's data (" + std::string(kMarker) + ") in";
    for (const fs::path& dir : candidates) error += " " + dir.string();
    error += "; give its folder with --assets DIR";
    return std::nullopt;
}

fs::path AssetsLocator::RunningExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // With an empty path, Candidates gives relative folders, which are then looked up from the
    // working directory.
    return error ? fs::path() : self;
}

}  // namespace game
