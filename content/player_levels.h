#pragma once

#include "content/level_data.h"
#include "content/parking_level_data.h"
#include "content/world_hooks.h"
#include "gameplay/level_controller.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game {

// A player's own levels: every mission/*.json and parking/*.json under <data dir>/levels/,
// checked as `--check-levels` checks that folder. The playable ones are registered as the
// templates "Levels/my/<name>" and "ParkingLevels/my/<name>" and are played after the
// shipped levels of their mode: level number (shipped levels + k) is the k-th playable one.
// They pay no coins and unlock nothing; a broken file is listed with its reason, never played.
class PlayerLevels {
public:
    static constexpr const char* kFolder = "levels";
    static constexpr const char* kNamePrefix = LevelController::kOwnLevelPrefix;  // of their layout names

    struct Entry {
        std::string name;  // the file name without ".json"
        std::filesystem::path file;
        std::string problem;  // the first thing the check found wrong; empty when it plays
        bool playable() const { return problem.empty(); }
    };

    PlayerLevels(std::filesystem::path assetsDir, std::filesystem::path dataDir, WorldHooks hooks);

    static std::filesystem::path FolderIn(const std::filesystem::path& dataDir) { return dataDir / kFolder; }
    std::filesystem::path Folder(bool parking) const;

    // Reads and checks the player's folder anew and registers the templates of the playable
    // levels. Main thread only (templates are registered); the readers below may be on any.
    void Refresh();

    // Every file of a mode, in name order, playable or not.
    std::vector<Entry> Entries(bool parking) const;
    // The layout names of the playable ones ("my/<name>"), in the order they are numbered.
    std::vector<std::string> LayoutNames(bool parking) const;
    // The k-th playable parking lot; null when there is none.
    std::shared_ptr<const ParkingLevelData> Lot(size_t k) const;
    // The file of the k-th playable level of a mode; empty when there is none.
    std::filesystem::path FileOf(bool parking, size_t k) const;

private:
    struct Shelf {
        std::vector<Entry> mission, parking;
        std::vector<std::shared_ptr<const ParkingLevelData>> lots;  // the playable ones, in order
    };
    const std::vector<Entry>& Of(const Shelf& shelf, bool parking) const { return parking ? shelf.parking : shelf.mission; }
    const Entry* Playable(const Shelf& shelf, bool parking, size_t k) const;

    std::filesystem::path assets_;
    std::filesystem::path data_;
    WorldHooks hooks_;
    mutable std::mutex mutex_;
    Shelf shelf_;
};

}  // namespace game
