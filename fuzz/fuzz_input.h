#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The readers under test take files, as the game gives them: each input is written to one
// file of the target's own (in memory when /dev/shm is there) under `name`.
std::filesystem::path AsFile(const uint8_t* data, size_t size, const std::string& name);

// Quiet log: the readers log every refusal, millions of times in a fuzzing run.
void SilenceLog();

}  // namespace fuzz
