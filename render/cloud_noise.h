#pragma once

#include <cstdint>
#include <vector>

namespace render {

// Value noise baked into a square picture that tiles: the sky samples it for its clouds
// instead of hashing every pixel, which on a software renderer costs several times a
// texture fetch. Cells repeat every kCells, each kTexelsPerCell texels wide, eased between
// their corners as the shader's own noise was.
struct CloudNoise {
    static constexpr int kCells = 32;
    static constexpr int kTexelsPerCell = 8;
    static constexpr int kSize = kCells * kTexelsPerCell;

    // kSize * kSize bytes, row by row; 0..255.
    static std::vector<uint8_t> Texels();
};

}  // namespace render
