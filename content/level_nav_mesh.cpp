/*
 * Builds a level's navigation mesh from its source and then measures the baked file beside the
 * level against that fresh build. The mesh handed back comes from the build, so a bake that is out
 * of date is reported in words and does not cost the caller the mesh.
 */
#include "content/level_nav_mesh.h"

#include "core/navigation/baked_nav_mesh.h"
#include "core/navigation/nav_mesh_builder.h"

namespace game {

std::filesystem::path LevelNavMesh::BakedFileOf(const std::filesystem::path& levelFile) {
    std::filesystem::path baked = levelFile;
    return baked.replace_extension(engine::BakedNavMesh::kExtension);
}

LevelNavMesh::Checked LevelNavMesh::Check(const std::filesystem::path& levelFile, const engine::NavMeshSource& source,
                                          const engine::NavMeshBuildSettings& settings, bool rewrite) {
    Checked checked;
    const engine::NavMeshBuilder::Tile tile = engine::NavMeshBuilder::Build(source, settings);
    if (tile.data.empty()) {
        checked.error = tile.error;
        return checked;
    }
    checked.mesh = engine::NavMesh::FromTile(tile.data, settings, &checked.error);
    if (!checked.mesh) return checked;
    const std::filesystem::path baked = BakedFileOf(levelFile);
    const engine::BakedNavMesh::Read read = engine::BakedNavMesh::ReadFile(baked, source, settings);
    if (read.state != engine::BakedNavMesh::State::kCurrent) checked.bakeProblem = read.problem;
    else if (read.tile != tile.data) checked.bakeProblem = "differs from the mesh its level builds";
    // Ends here when the bake matches or rewriting is off, so a plain check does not reach Write.
    if (checked.bakeProblem.empty() || !rewrite) return checked;
    if (engine::BakedNavMesh::Write(baked, source, settings, tile.data)) {
        checked.bakeProblem.clear();
        checked.rewritten = true;
    } else {
        checked.bakeProblem = "cannot be written";
    }
    return checked;
}

}  // namespace game
