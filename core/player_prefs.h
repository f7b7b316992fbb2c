/*
 * Declares static calls that read, write, test and delete int, float and string values by key,
 * with no state in the class itself. Each getter takes a default, and GetString returns a string
 * of its own.
 */
#pragma once

#include <string>
#include <string_view>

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
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
