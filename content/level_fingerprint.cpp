/*
 * Reduces the files behind one level to a 16-digit hexadecimal string. LevelFingerprint finds the
 * level's file by mode and index, then MixFile feeds its name and content into one running hash; a
 * mission adds its environment file after that. The order of mixing is part of the result, so
 * changing it changes every fingerprint.
 */
#include "content/level_fingerprint.h"

#include "content/level_data.h"
#include "content/player_levels.h"
#include "core/storage/durable_file.h"

#include <cstdint>
#include <cstdio>

namespace game {

namespace {

// FNV-1a, 64 bits: the same on every machine and build.
void Mix(uint64_t& hash, std::string_view bytes) {
    // The bytes must be unsigned: a negative char would sign-extend and flip the upper bits of the
    // hash as well.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
}

bool MixFile(uint64_t& hash, const std::filesystem::path& file) {
    const auto text = engine::DurableFile::Read(file);
    if (!text || !std::filesystem::exists(file)) return false;
    // Only the file name goes in, not its folder, so moving the assets keeps the fingerprint while
    // renaming a level changes it.
    Mix(hash, file.filename().string());
    Mix(hash, *text);
    return true;
}

}  // namespace

std::string LevelFingerprint(const std::filesystem::path& assetsDir, const GameContent& content, const std::string& mode,
                             int level) {
    const bool parking = mode == "parking";
    const std::vector<std::string>& names = parking ? content.parkingLevelsName : content.levelsName;
    // Must come before the cast, which would turn -1 into a huge index.
    if (level < 0) return "";
    const size_t number = static_cast<size_t>(level);
    // Past the shipped levels lie the player's own, in their folder.
    const std::filesystem::path file =
        number < names.size() ? assetsDir / "levels" / (parking ? "parking" : "mission") / (names[number] + ".json")
        : content.playerLevels ? content.playerLevels->FileOf(parking, number - names.size())
                               : std::filesystem::path();
    if (file.empty()) return "";
    uint64_t hash = 14695981039346656037ULL;
    if (!MixFile(hash, file)) return "";
    if (!parking) {
        LevelData data;
        // The mission is parsed only to learn its environment number.
        if (!LoadLevelData(file, data)) return "";
        if (!MixFile(hash, assetsDir / "environments" / ("offroad" + std::to_string(data.environment) + ".json")))
            return "";
    }
    // Sixteen digits, zero-padded, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace game
