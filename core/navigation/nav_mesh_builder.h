#pragma once

#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_source.h"

#include <string>
#include <vector>

namespace engine {

// Recast's pipeline from a road source to one packed Detour tile, in the stages Recast's own
// samples name: configure, rasterise, filter the walkable surface, cut the obstacles, build
// regions, trace contours, build polygons, build the detail mesh, pack the tile. The tile is
// what NavMesh loads and what a baked mesh file keeps. Touches nothing shared.
class NavMeshBuilder {
public:
    struct Tile {
        std::vector<unsigned char> data;  // Detour tile data; empty when the build failed
        std::string error;                // why it failed
        int cellsWide = 0;
        int cellsDeep = 0;
    };
    static Tile Build(const NavMeshSource& source, const NavMeshBuildSettings& settings);
};

}  // namespace engine
