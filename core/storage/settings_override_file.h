#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the player's choices (the controls screen's bindings, the colours) into their
// settings file, one member at a time, keeping every other member as it was. The file is
// replaced whole through DurableFile. A file that is there but does not read as a JSON
// object is never overwritten: the write is refused and logged, the file left as it is.
class SettingsOverrideFile {
public:
    // Sets the member at the dotted `path` ("controls.bindings"); nothing on success, else
    // what went wrong.
    static std::optional<std::string> Write(const std::filesystem::path& file, std::string_view path,
                                            const nlohmann::json& value);
};

}  // namespace engine
