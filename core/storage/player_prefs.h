#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The running engine's preference store, as game code reaches it.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // In one transaction: all of them are stored, or none.
    static void SetInts(const std::vector<std::pair<std::string_view, int>>& values);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
