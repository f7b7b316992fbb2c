#pragma once

#include "core/navigation/nav_mesh.h"
#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_source.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A navigation mesh built ahead and kept in a file beside its level: a short header (what
// it was built from, a checksum of the tile) and the Detour tile NavMeshBuilder packed.
// Loading one takes a fraction of a millisecond where building it takes tens; a file that
// is missing, damaged or built from other roads or settings is not used.
class BakedNavMesh {
public:
    static constexpr const char* kExtension = ".navmesh";

    // What a mesh file answers for a source; `tile` is filled only for kCurrent.
    enum class State { kCurrent, kMissing, kStale, kDamaged };
    struct Read {
        State state = State::kMissing;
        std::vector<unsigned char> tile;
        std::string problem;  // why it cannot be used, for the log and the level check
    };

    // Stands for the source and settings: a file made from others no longer fits.
    static uint64_t Fingerprint(const NavMeshSource& source, const NavMeshBuildSettings& settings);
    static Read ReadFile(const std::filesystem::path& file, const NavMeshSource& source,
                         const NavMeshBuildSettings& settings);
    // Replaces the file with `tile`, built from the source and settings. False (logged) when
    // it cannot be written; the old file stays then.
    static bool Write(const std::filesystem::path& file, const NavMeshSource& source, const NavMeshBuildSettings& settings,
                      const std::vector<unsigned char>& tile);

    // The baked mesh when the file fits the source; otherwise the log says why and the mesh
    // is built from the source as before. Null (with *error) only when that build fails.
    static std::shared_ptr<NavMesh> LoadOrBuild(const std::filesystem::path& file, const NavMeshSource& source,
                                                const NavMeshBuildSettings& settings, std::string* error = nullptr);
};

}  // namespace engine
