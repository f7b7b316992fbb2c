#pragma once

#include <nlohmann/json.hpp>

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

    // Reads {"unit", "reward", "sprite"}; throws nlohmann::json::exception when malformed.
    static Reward FromJson(const nlohmann::json& item);
};

// A table of the running engine's settings at `path`, each element read by `read`. A missing
// table gives `defaults`; an empty or malformed one is logged and gives `defaults` too, so a
// bad settings file never leaves a reward screen without rewards.
template <class Entry, class Read>
std::vector<Entry> ReadSettingsTable(std::string_view path, std::vector<Entry> defaults, Read read);

// The engine's settings node at `path`, or null when absent.
nlohmann::json SettingsNode(std::string_view path);
void ReportBadTable(std::string_view path, std::string_view reason);

template <class Entry, class Read>
std::vector<Entry> ReadSettingsTable(std::string_view path, std::vector<Entry> defaults, Read read) {
    nlohmann::json node = SettingsNode(path);
    if (node.is_null()) return defaults;
    if (!node.is_array() || node.empty()) {
        ReportBadTable(path, "not a non-empty list");
        return defaults;
    }
    std::vector<Entry> table;
    try {
        for (const auto& item : node) table.push_back(read(item));
    } catch (const nlohmann::json::exception& error) {
        ReportBadTable(path, error.what());
        return defaults;
    }
    return table;
}

}  // namespace platform
