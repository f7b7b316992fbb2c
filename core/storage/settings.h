#pragma once

#include "core/storage/json_reader.h"
#include "core/storage/settings_table.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Operator settings: the shipped defaults, overridden member by member by a settings file
// in the data folder. The files are only read here (the controls screen writes the player's
// through SettingsOverrideFile, for the next start). A file that cannot be read or parsed
// is ignored; a member of another kind than the shipped one (a string for a number, a number
// for an object...) is not applied, so the shipped value stays. Each problem is logged once
// and kept in errors().
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    static Settings Load(const std::filesystem::path& shipped, const std::filesystem::path& local);
    // The shipped file, then each override that exists, in order, each over the ones before.
    static Settings LoadWithOverrides(const std::filesystem::path& shipped,
                                      const std::vector<std::filesystem::path>& overrides);

    // A dotted path such as "web.timeoutSeconds"; the fallback when absent. A value of another
    // type is logged, naming its file and member, and answered with the fallback too.
    // A number that does not fit T (1e308 for an int, -1 for a size) is reported the same way.
    template <class T>
    T Get(std::string_view path, T fallback) const {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            return GetIn<T>(path, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), fallback);
        } else {
            const nlohmann::json* node = Find(path);
            if (!node) return fallback;
            if (!Holds<T>(*node)) {
                ReportWrongType(path, *node, ExpectedKind<T>());
                return fallback;
            }
            return node->get<T>();
        }
    }
    // A number in [min, max] (whole for an integer T); any other value is logged, naming its
    // file, member and the range, and answered with the fallback.
    template <class T>
    T GetIn(std::string_view path, T min, T max, T fallback) const {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        const nlohmann::json* node = Find(path);
        if (!node) return fallback;
        if (!node->is_number()) {
            ReportWrongType(path, *node, "a number");
            return fallback;
        }
        const double value = node->get<double>();
        const bool whole = !std::is_integral_v<T> || std::floor(value) == value;
        if (!whole || !(value >= static_cast<double>(min) && value <= static_cast<double>(max))) {
            ReportOutOfRange(path, value, static_cast<double>(min), static_cast<double>(max), std::is_integral_v<T>);
            return fallback;
        }
        return static_cast<T>(value);
    }
    // A setting of the table (SettingsTable), with its declared default and range. An undeclared
    // key, or a T of another kind than the declared one, is a mistake in the code: it throws.
    template <class T>
    T Read(std::string_view key) const {
        const SettingDeclaration& declared = Declared(key, KindOf<T>());
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, nlohmann::json>) {
            return Get<T>(key, declared.Default().get<T>());
        } else {
            return GetIn<T>(key, static_cast<T>(declared.min), static_cast<T>(declared.max),
                            declared.Default().get<T>());
        }
    }
    bool Has(std::string_view path) const { return Find(path) != nullptr; }
    void Set(std::string_view path, nlohmann::json value);
    const nlohmann::json& values() const { return values_; }

    // A reader of the object holding the member at `path`, named after the file the member came
    // from, for reading that member with the data files' checks; nothing when it is absent.
    std::optional<JsonReader> Holder(std::string_view path) const;
    // The file the member at `path` came from, by its full path: the local file for the members
    // it set, otherwise the shipped one ("settings" when none was loaded).
    std::string SourceOf(std::string_view path) const;

    // The last override, read or not: where the player's own choices are written
    // (SettingsOverrideFile); empty for settings loaded without overrides.
    const std::filesystem::path& playerFile() const { return playerFile_; }

    // What went wrong while loading: "<file>: <member path>: <problem>" or a file left out.
    const std::vector<std::string>& errors() const { return errors_; }
    // Logs a problem found while reading these settings as an error, the first time only:
    // a table several components read is said to be wrong once. Main thread only.
    void ReportOnce(const std::string& message) const;

private:
    template <class T>
    static bool Holds(const nlohmann::json& value) {
        if constexpr (std::is_same_v<T, nlohmann::json>) return true;
        else if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
        else if constexpr (std::is_arithmetic_v<T>) return value.is_number();
        else if constexpr (std::is_same_v<T, std::string>) return value.is_string();
        else static_assert(!sizeof(T), "settings hold numbers, strings, true or false, or JSON");
    }
    template <class T>
    static const char* ExpectedKind() {
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        else if constexpr (std::is_arithmetic_v<T>) return "a number";
        else return "a string";
    }

    template <class T>
    static SettingKind KindOf() {
        if constexpr (std::is_same_v<T, bool>) return SettingKind::Flag;
        else if constexpr (std::is_integral_v<T>) return SettingKind::WholeNumber;
        else if constexpr (std::is_floating_point_v<T>) return SettingKind::Number;
        else if constexpr (std::is_same_v<T, std::string>) return SettingKind::Text;
        else return SettingKind::Json;
    }
    static const SettingDeclaration& Declared(std::string_view key, SettingKind kind);

    const nlohmann::json* Find(std::string_view path) const;
    void ReportWrongType(std::string_view path, const nlohmann::json& value, const char* expected) const;
    void ReportOutOfRange(std::string_view path, double value, double min, double max, bool whole) const;
    void Merge(nlohmann::json& into, const JsonReader& from);
    void Report(std::string message);

    nlohmann::json values_ = nlohmann::json::object();
    std::string shippedFile_ = "settings";
    std::string localFile_;
    std::filesystem::path playerFile_;
    // Member paths whose value came from an override, with that file; a later file's last.
    std::vector<std::pair<std::string, std::string>> localMembers_;
    std::vector<std::string> errors_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
