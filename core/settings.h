#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Operator settings: the shipped defaults, overridden member by member by a settings file
// in the data folder. A file that cannot be read or parsed is reported and left as it is.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    static Settings Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides);

    // A dotted path such as "web.timeoutSeconds"; the fallback when absent or of another type.
    template <class T>
    T Get(std::string_view path, T fallback) const {
        const nlohmann::json* node = Find(path);
        if (!node) return fallback;
        try {
            return node->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
    bool Has(std::string_view path) const { return Find(path) != nullptr; }
    void Set(std::string_view path, nlohmann::json value);
    const nlohmann::json& values() const { return values_; }

private:
    const nlohmann::json* Find(std::string_view path) const;
    static void Merge(nlohmann::json& into, const nlohmann::json& from);
    static bool ReadFile(const std::filesystem::path& file, nlohmann::json& out);

    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
