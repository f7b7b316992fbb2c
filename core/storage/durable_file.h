#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes that are on the disk before they return, so a crash or a kill right afterwards
// loses nothing that was written. A failure is logged, returns false and leaves the file as
// it was (an append that fails half-way is cut back to where it started).
class DurableFile {
public:
    // Adds `text` at the end of the file, creating it (and its folder) when missing.
    static bool Append(const std::filesystem::path& file, std::string_view text);
    // Replaces the whole file through a synced temporary file renamed over it.
    static bool Replace(const std::filesystem::path& file, std::string_view text);
    // The same, saying what failed in `failure` instead of the log, for a caller that writes
    // the same file again and again and says once that it cannot.
    static bool Replace(const std::filesystem::path& file, std::string_view text, std::string& failure);
    // The whole file; nothing when it cannot be read. A missing file reads as empty.
    static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace engine
