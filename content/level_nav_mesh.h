#pragma once

#include "core/navigation/nav_mesh.h"
#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_source.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

// The navigation mesh of one level file (an environment or a parking lot) and the mesh
// baked beside it (offroad2.json: offroad2.navmesh), which the game loads in place of
// building it while the scene loads.
class LevelNavMesh {
public:
    static std::filesystem::path BakedFileOf(const std::filesystem::path& levelFile);

    struct Checked {
        std::shared_ptr<engine::NavMesh> mesh;  // built from the source; null when that failed
        std::string error;                      // why the build failed
        std::string bakeProblem;                // why the baked file is not this mesh; empty when it is
        bool rewritten = false;                 // the baked file was written anew
    };
    // Builds the mesh and compares the baked file with it, byte for byte. With `rewrite`, a
    // baked file that differs is written anew (bakeProblem stays empty unless that fails).
    static Checked Check(const std::filesystem::path& levelFile, const engine::NavMeshSource& source,
                         const engine::NavMeshBuildSettings& settings, bool rewrite);
};

}  // namespace game
