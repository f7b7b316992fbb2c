#pragma once

#include <cstdint>
#include <vector>

namespace engine::test {

// Encodes RGBA8 pixels (rows top to bottom; alpha dropped) as a JPEG through libjpeg-turbo,
// baseline or progressive, at the given quality (1..100).
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgba, bool progressive = false,
                                int quality = 95);

}  // namespace engine::test
