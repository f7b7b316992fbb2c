#pragma once

#include "core/scene/engine.h"
#include "core/navigation/nav_mesh.h"
#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_source.h"
#include "core/scene/scene_recipe.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class Scene;

// The navigation mesh of the loaded level. The mesh belongs to the scene that installed it
// and is gone once that scene is unloaded. Main thread only; the mesh itself is built on the
// scene preparation worker (see WithNavMesh).
class Navigation : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    // The installed mesh, or null when none is (or its scene has been unloaded).
    static std::shared_ptr<NavMesh> Current();
    // Installs `mesh` for `owner`; by default the scene being built, else the active scene.
    // A null mesh clears the installed one.
    static void SetMesh(std::shared_ptr<NavMesh> mesh, Scene* owner = nullptr);
    static void Clear() { SetMesh(nullptr); }

    // Wraps a recipe so that its preparation also builds the level's mesh on the worker,
    // from the source `makeSource` returns (given what the recipe's own prepare returned),
    // and its build installs that mesh before the recipe's own build runs. A failed mesh
    // build is logged and the scene loads without one.
    // With `bakedFile`, the mesh baked into the file it names is loaded instead when the file
    // fits the source (BakedNavMesh); an empty name, or a file that does not fit, builds it.
    using SourceFactory = std::function<NavMeshSource(const SceneRecipe::Prepared& prepared)>;
    using BakedFileFactory = std::function<std::filesystem::path(const SceneRecipe::Prepared& prepared)>;
    static SceneRecipe WithNavMesh(SceneRecipe recipe, SourceFactory makeSource, NavMeshBuildSettings settings = {},
                                   BakedFileFactory bakedFile = {});

    // Logs once per stretch without a mesh, so per-frame queries do not flood the log.
    static void WarnNoMesh(const char* who);

private:
    static Navigation& Instance();
    bool OwnerLoaded() const;

    std::shared_ptr<NavMesh> mesh_;
    int ownerHandle_ = 0;
    bool warnedNoMesh_ = false;
};

}  // namespace engine
