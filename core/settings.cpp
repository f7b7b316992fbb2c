/*
 * Loads a JSON file of defaults, lays a file of overrides on top and reaches single values by
 * dotted path, such as "a.b.c". A file that cannot be read or does not hold a JSON object is
 * logged and skipped, so Load still returns what the other one gave.
 */
#include "core/settings.h"

#include "core/logger.h"

#include <fstream>
#include <sstream>

namespace engine {

bool Settings::ReadFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Logger::Error("Cannot read the settings file " + file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        Logger::Error("The settings file " + file.string() + " is not valid JSON and is ignored: " + error.what());
        return false;
    }
    if (!out.is_object()) {
        Logger::Error("The settings file " + file.string() + " must hold a JSON object; it is ignored");
        return false;
    }
    return true;
}

Settings Settings::Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
    Settings settings;
    nlohmann::json values;
    if (!defaults.empty() && ReadFile(defaults, values)) settings.values_ = std::move(values);
    std::error_code error;
    // A missing overrides file is passed over without logging; the error_code form keeps exists
    // from throwing.
    if (!overrides.empty() && std::filesystem::exists(overrides, error)) {
        nlohmann::json local;
        if (ReadFile(overrides, local)) Merge(settings.values_, local);
    }
    return settings;
}

void Settings::Merge(nlohmann::json& into, const nlohmann::json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        // Two objects merge key by key; anything else, arrays included, is replaced whole. With x
        // 1 and y 2 below, an override of y 3 keeps x 1.
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
            Merge(into[it.key()], *it);
        } else {
            into[it.key()] = *it;
        }
    }
}

// An empty path gives the whole document. The pointer refers into values_, so a later Set can
// change or invalidate it.
const nlohmann::json* Settings::Find(std::string_view path) const {
    const nlohmann::json* node = &values_;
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

void Settings::Set(std::string_view path, nlohmann::json value) {
    nlohmann::json* node = &values_;
    while (true) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        // A plain value in the way gives place to an object: setting "a.b" while "a" is 5 discards
        // the 5.
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[key] = std::move(value);
            return;
        }
        node = &(*node)[key];
        path.remove_prefix(dot + 1);
    }
}

}  // namespace engine
