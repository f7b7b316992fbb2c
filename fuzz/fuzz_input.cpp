/*
 * Writes each fuzz input to a file for readers that take a path, and mutes the log.
 */
#include "fuzz_input.h"

#include "core/system/logger.h"

#include <fstream>

#include <unistd.h>

namespace fuzz {

std::filesystem::path AsFile(const uint8_t* data, size_t size, const std::string& name) {
    // Set up on the first call; the process id in the folder name keeps fuzzers running side by
    // side from overwriting each other's inputs.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
        auto made = base / ("st-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    const auto path = folder / name;
    // Truncating drops the tail of a longer earlier input. The temporary stream closes as the
    // statement ends, so the file is written out before its path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

void SilenceLog() {
    static const bool silenced = [] {
        engine::Logger::SetSink(nullptr);
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzz
