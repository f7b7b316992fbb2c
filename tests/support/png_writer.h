#pragma once

#include <cstdint>
#include <vector>

namespace engine::test {

// Encodes RGBA8 pixels (rows top to bottom) as a PNG with uncompressed deflate blocks:
// enough to feed real PNG bytes to the texture decoder without an image library.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::test
