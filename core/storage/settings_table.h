#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>

namespace engine {

// What kind of value a setting holds.
enum class SettingKind { Flag, WholeNumber, Number, Text, Json };

// One operator setting: its dotted key, its kind, its default (as JSON text), the range a
// number must lie in and what it does. The table of them is the one place a setting is
// declared: the readers, the fuzz target, `--list-settings` and docs/settings.md all come
// from it, and a test holds the shipped settings file to it.
struct SettingDeclaration {
    std::string_view key;
    SettingKind kind;
    std::string_view defaultJson;
    double min = 0;
    double max = 0;
    std::string_view help;

    nlohmann::json Default() const;
    // "60 (1 to 1000)", "true", "`{content}/collect`": the default and range as a reader sees them.
    std::string DefaultText() const;
};

class SettingsTable {
public:
    static std::span<const SettingDeclaration> All();
    // The declaration of `key`, or nullptr when no setting has that key.
    static const SettingDeclaration* Find(std::string_view key);
    // The table as Markdown rows ("| `key` | meaning | default |"), in declaration order.
    static std::string MarkdownRows();
    static const char* KindName(SettingKind kind);
};

}  // namespace engine
