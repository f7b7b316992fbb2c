#pragma once

#include "core/storage/json_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What one daily or timed reward pays: `reward` of `unit`, shown with `sprite` (a resource path).
struct Reward {
    std::string unit;
    int reward = 0;
    std::string sprite;

    bool operator==(const Reward&) const = default;

    // More than any level pays in a hundred plays; beyond it a table is a mistake (and would
    // overflow the 32-bit balance it is added to).
    static constexpr int kMaxReward = 1'000'000;

    // Reads {"unit", "reward", "sprite"}; throws engine::DataError naming the member when malformed.
    static Reward Read(const engine::JsonReader& item);
};

// A table of the running engine's settings at `path`, read by `readTable(holder, key)` from the
// object holding it. A missing table gives `defaults`; a malformed one is logged, naming the
// file and the member, and gives `defaults` too, so a bad settings file never leaves a reward
// screen without rewards.
template <class Entry, class ReadTable>
std::vector<Entry> ReadSettingsTable(std::string_view path, std::vector<Entry> defaults, ReadTable readTable);

// A non-empty table of objects, each read by `readEntry`.
template <class Entry>
std::vector<Entry> ReadSettingsObjects(std::string_view path, std::vector<Entry> defaults,
                                       Entry (*readEntry)(const engine::JsonReader& item)) {
    auto readTable = [readEntry](const engine::JsonReader& holder, std::string_view key) {
        std::vector<Entry> table;
        for (const engine::JsonReader& item : holder.Objects(key, 1)) table.push_back(readEntry(item));
        return table;
    };
    return ReadSettingsTable(path, std::move(defaults), readTable);
}

// The object of the engine's settings holding the member at `path`, or nothing when it is absent.
std::optional<engine::JsonReader> SettingsHolder(std::string_view path);
void ReportBadTable(const engine::DataError& error);

template <class Entry, class ReadTable>
std::vector<Entry> ReadSettingsTable(std::string_view path, std::vector<Entry> defaults, ReadTable readTable) {
    std::optional<engine::JsonReader> holder = SettingsHolder(path);
    if (!holder) return defaults;
    try {
        return readTable(*holder, path.substr(path.rfind('.') + 1));
    } catch (const engine::DataError& error) {
        ReportBadTable(error);
        return defaults;
    }
}

}  // namespace platform
