#pragma once

#include "core/math/color.h"

#include <vector>

namespace engine {

// A height grid over the ground: (width + 1) x (depth + 1) corner heights, row by row along
// +z, each row along +x, spaced cellSize apart from the object's origin. The renderer draws
// it and the physics side can build its heightfield from the same numbers.
struct TerrainData {
    int width = 0;  // cells along x
    int depth = 0;  // cells along z
    float cellSize = 1;
    std::vector<float> heights;
    // Optional, one per corner in the order of `heights`: the colour the ground's material is
    // multiplied by there (grass on the flats, earth on slopes, sand at the shore).
    std::vector<Color> tints;

    bool valid() const {
        return width > 0 && depth > 0 && cellSize > 0 &&
               heights.size() == static_cast<size_t>(width + 1) * static_cast<size_t>(depth + 1);
    }
    bool tinted() const { return tints.size() == heights.size(); }
    size_t IndexOf(int x, int z) const { return static_cast<size_t>(z) * static_cast<size_t>(width + 1) + static_cast<size_t>(x); }
    float HeightAt(int x, int z) const { return heights[IndexOf(x, z)]; }
};

}  // namespace engine
