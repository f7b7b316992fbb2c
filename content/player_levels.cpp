/*
 * Keeps the shelf of levels a player has added and turns the playable ones into layout templates.
 * Refresh gathers the files of both modes, checks them, loads those that pass and registers their
 * templates, all into a new shelf on the side. It takes the mutex only to swap that shelf in, so a
 * reader sees the old shelf or the new one, never a mix. The public readers of the shelf lock the
 * same mutex and hand out copies or shared pointers, which stay valid after a later refresh.
 */
#include "content/player_levels.h"

#include "content/level_check.h"
#include "content/mission_layout_builder.h"
#include "content/parking_layout_builder.h"
#include "core/scene/resources.h"
#include "core/system/logger.h"

#include <algorithm>

namespace game {

namespace {

// The level files of one of the player's folders, in name order; a missing folder has none.
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error_code form, a folder that cannot be opened gives an end iterator instead of
    // throwing, so the loop body never runs.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json" && entry.path().stem() != "levels") files.push_back(entry.path());
    // Directory order is unspecified. Sorting is what gives the k-th level the same number on each
    // read of an unchanged folder.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

PlayerLevels::PlayerLevels(std::filesystem::path assetsDir, std::filesystem::path dataDir, WorldHooks hooks)
    : assets_(std::move(assetsDir)), data_(std::move(dataDir)), hooks_(std::move(hooks)) {}

std::filesystem::path PlayerLevels::Folder(bool parking) const {
    return FolderIn(data_) / (parking ? "parking" : "mission");
}

void PlayerLevels::Refresh() {
    Shelf shelf;
    const std::vector<std::filesystem::path> files[] = {LevelFiles(Folder(false)), LevelFiles(Folder(true))};
    LevelCheck check(assets_, false, FolderIn(data_));
    if (!files[0].empty() || !files[1].empty()) check.Run();  // most players have none
    for (const bool parking : {false, true}) {
        std::vector<Entry>& entries = parking ? shelf.parking : shelf.mission;
        for (const std::filesystem::path& file : files[parking ? 1 : 0]) {
            Entry entry{file.stem().string(), file, {}};
            // Only the first problem is kept. Any text here makes the entry unplayable, as
            // playable() means no more than an empty problem.
            if (const std::vector<std::string> problems = check.ProblemsOf(file); !problems.empty())
                entry.problem = problems.front();
            const std::string layout = kNamePrefix + entry.name;
            // Checked files load; one changed since the check is refused here instead.
            if (entry.playable() && parking) {
                auto lot = std::make_shared<ParkingLevelData>();
                if (LoadParkingLevelData(file, *lot, &entry.problem)) {
                    lot->name = layout;
                    engine::Resources::Register(ParkingLayoutBuilder::kResourcePrefix + layout,
                                                ParkingLayoutBuilder::Template(lot, hooks_));
                    // Added only after a successful load and in entry order, so lots[k] belongs to
                    // the k-th playable parking entry. Lot relies on this match.
                    shelf.lots.push_back(lot);
                }
            } else if (entry.playable()) {
                LevelData level;
                if (LoadLevelData(file, level, &entry.problem)) {
                    level.name = layout;
                    engine::Resources::Register(MissionLayoutBuilder::kResourcePrefix + layout,
                                                MissionLayoutBuilder::Template(std::move(level), hooks_));
                }
            }
            if (!entry.playable()) engine::Logger::Warning("My levels: " + entry.problem);
            entries.push_back(std::move(entry));
        }
    }
    std::lock_guard lock(mutex_);
    shelf_ = std::move(shelf);
}

std::vector<PlayerLevels::Entry> PlayerLevels::Entries(bool parking) const {
    std::lock_guard lock(mutex_);
    return Of(shelf_, parking);
}

std::vector<std::string> PlayerLevels::LayoutNames(bool parking) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Entry& entry : Of(shelf_, parking))
        if (entry.playable()) names.push_back(kNamePrefix + entry.name);
    return names;
}

// Counts k down on playable entries only, since && skips the decrement for the others: with
// entries good, broken, good, k = 1 returns the third. The pointer leads into the shelf, so the
// caller must hold the mutex for as long as it uses it.
const PlayerLevels::Entry* PlayerLevels::Playable(const Shelf& shelf, bool parking, size_t k) const {
    for (const Entry& entry : Of(shelf, parking))
        if (entry.playable() && k-- == 0) return &entry;
    return nullptr;
}

std::shared_ptr<const ParkingLevelData> PlayerLevels::Lot(size_t k) const {
    std::lock_guard lock(mutex_);
    return k < shelf_.lots.size() ? shelf_.lots[k] : nullptr;
}

std::filesystem::path PlayerLevels::FileOf(bool parking, size_t k) const {
    std::lock_guard lock(mutex_);
    const Entry* entry = Playable(shelf_, parking, k);
    return entry ? entry->file : std::filesystem::path();
}

}  // namespace game
