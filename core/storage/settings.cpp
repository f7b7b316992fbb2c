/*
 * Builds one JSON tree out of the shipped settings and the overrides laid over it, then resolves
 * dotted paths in that tree. Loading runs LoadWithOverrides, then Merge, which also notes in
 * localMembers_ which override supplied a value; SourceOf reads those notes back so that reports
 * can name the right file. Problems found while loading go through Report into errors_, while
 * those found when a value is read are only logged.
 */
#include "core/storage/settings.h"

#include "core/system/logger.h"

#include <sstream>
#include <stdexcept>

namespace engine {

using nlohmann::json;

namespace {

// `path` is `member` or lies inside it.
bool IsWithin(std::string_view path, std::string_view member) {
    // substr stops at the end of the path, so a path shorter than the member compares unequal and
    // the index on the next line stays in range. "web.timeoutSeconds" lies in "web"; "website"
    // does not, as its next character is no dot.
    if (path.substr(0, member.size()) != member) return false;
    return path.size() == member.size() || path[member.size()] == '.';
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& shipped, const std::filesystem::path& local) {
    return LoadWithOverrides(shipped, {local});
}

Settings Settings::LoadWithOverrides(const std::filesystem::path& shipped,
                                     const std::vector<std::filesystem::path>& overrides) {
    Settings settings;
    if (!shipped.empty()) {
        settings.shippedFile_ = shipped.string();
        try {
            json values = JsonReader::ParseFile(shipped, settings.shippedFile_);
            [[maybe_unused]] JsonReader top(values, settings.shippedFile_);  // throws unless it is an object
            // Stored only once both steps above have passed. After a DataError values_ stays an
            // empty object, and the overrides then merge with no shipped kinds to be held to.
            settings.values_ = std::move(values);
        } catch (const DataError& error) {
            settings.Report(std::string("Shipped settings not loaded: ") + error.what());
        }
    }
    if (!overrides.empty()) settings.playerFile_ = overrides.back();
    for (const std::filesystem::path& local : overrides) {
        std::error_code missing;
        if (local.empty() || !std::filesystem::exists(local, missing)) continue;
        // Set before Merge, which records the members it applies under this name.
        settings.localFile_ = local.string();
        try {
            json values = JsonReader::ParseFile(local, settings.localFile_);
            settings.Merge(settings.values_, JsonReader(values, settings.localFile_));
        } catch (const DataError& error) {
            settings.Report(std::string("Local settings ignored (the file is left as it is): ") + error.what());
        }
    }
    return settings;
}

// Recurses only where both sides are objects; other values, arrays included, are replaced whole.
// With {"web":{"a":1,"b":2}} loaded and {"web":{"b":3}} laid over it, a stays 1, b becomes 3 and
// only "web.b" is recorded. A member the earlier files lack is added, whatever its kind.
void Settings::Merge(json& into, const JsonReader& from) {
    for (auto it = from.node().begin(); it != from.node().end(); ++it) {
        const std::string& key = it.key();
        auto existing = into.find(key);
        if (existing != into.end() && existing->is_object() && it->is_object()) {
            Merge(*existing, from.Object(key));
        } else if (existing != into.end() && !JsonReader::SameKind(*existing, *it)) {
            Report(from.Message(key, "expected " + JsonReader::KindOf(*existing) + ", not " + JsonReader::KindOf(*it) +
                                         "; the shipped value is kept"));
        } else {
            into[key] = *it;
            localMembers_.emplace_back(from.MemberPath(key), localFile_);
        }
    }
}

void Settings::ReportOnce(const std::string& message) const {
    if (reported_.insert(message).second) Logger::Error(message);
}

void Settings::Report(std::string message) {
    Logger::Error(message);
    errors_.push_back(std::move(message));
}

void Settings::ReportWrongType(std::string_view path, const json& value, const char* expected) const {
    Logger::Error(SourceOf(path) + ": " + std::string(path) + ": expected " + expected + ", not " +
                  JsonReader::KindOf(value) + "; the built-in default is used");
}

void Settings::ReportOutOfRange(std::string_view path, double value, double min, double max, bool whole) const {
    std::ostringstream text;
    text << SourceOf(path) << ": " << path << ": must be " << (whole ? "a whole number " : "") << "between " << min
         << " and " << max << ", is " << value << "; the built-in default is used";
    Logger::Error(text.str());
}

std::string Settings::SourceOf(std::string_view path) const {
    // Searched from the end, so that of two overrides setting the same member the later one is
    // named.
    for (auto it = localMembers_.rbegin(); it != localMembers_.rend(); ++it)
        if (IsWithin(path, it->first)) return it->second;
    return shippedFile_;
}

std::optional<JsonReader> Settings::Holder(std::string_view path) const {
    if (!Find(path)) return std::nullopt;
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return JsonReader(values_, SourceOf(path));
    const std::string_view holder = path.substr(0, dot);
    return JsonReader(*Find(holder), SourceOf(path), std::string(holder));
}

// Takes one name per turn: "web.timeoutSeconds" looks up "web", then "timeoutSeconds" inside it.
// An empty path gives the root; a step into something that is not an object gives nullptr.
const json* Settings::Find(std::string_view path) const {
    const json* node = &values_;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
    return node;
}

void Settings::Set(std::string_view path, json value) {
    json* node = &values_;
    while (true) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        // A null just created by the [] below, or another non-object in the way, becomes an empty
        // object here, and its old value is lost.
        if (!node->is_object()) *node = json::object();
        if (dot == std::string_view::npos) {
            (*node)[key] = std::move(value);
            return;
        }
        node = &(*node)[key];
        path.remove_prefix(dot + 1);
    }
}

const SettingDeclaration& Settings::Declared(std::string_view key, SettingKind kind) {
    const SettingDeclaration* declared = SettingsTable::Find(key);
    if (!declared) throw std::logic_error("Setting " + std::string(key) + " is not declared in the settings table");
    // A whole number may be read as a fraction; nothing else mixes.
    const bool fits = declared->kind == kind || (declared->kind == SettingKind::WholeNumber && kind == SettingKind::Number);
    // Read<double> of web.maxBodyBytes passes, being a whole number read as a fraction; Read<int>
    // of web.timeoutSeconds throws, since that one is declared as Number.
    if (!fits) {
        throw std::logic_error("Setting " + std::string(key) + " is " + SettingsTable::KindName(declared->kind) +
                               ", not read as " + SettingsTable::KindName(kind));
    }
    return *declared;
}

}  // namespace engine
