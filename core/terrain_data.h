#pragma once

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

    bool valid() const {
        return width > 0 && depth > 0 && cellSize > 0 &&
               heights.size() == static_cast<size_t>(width + 1) * static_cast<size_t>(depth + 1);
    }
    float HeightAt(int x, int z) const { return heights[static_cast<size_t>(z) * static_cast<size_t>(width + 1) + static_cast<size_t>(x)]; }
};

}  // namespace engine
