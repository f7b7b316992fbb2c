/*
 * Keeps the level's mesh together with the handle of the scene that owns it, and wraps scene
 * recipes so that the mesh is made during preparation and installed during build. The wrapped
 * prepare runs the recipe's own, builds or loads the mesh from its result, and passes both on in a
 * PreparedWithMesh, which the wrapped build unpacks. Current drops the mesh once the owner's
 * handle is no longer among the loaded scenes.
 */
#include "core/navigation/navigation.h"

#include "core/navigation/baked_nav_mesh.h"
#include "core/system/logger.h"
#include "core/scene/scene.h"

#include <string>

namespace engine {

namespace {

// What the wrapped preparation hands to the wrapped build.
struct PreparedWithMesh {
    SceneRecipe::Prepared inner;
    std::shared_ptr<NavMesh> mesh;
    std::string error;
};

}  // namespace

Navigation& Navigation::Instance() { return Engine::Current().GetOrAddSystem<Navigation>(); }

// Compares handles rather than Scene pointers, so an owner that has been destroyed is not
// dereferenced. The don't-destroy-on-load scene is tested apart from the indexed ones.
bool Navigation::OwnerLoaded() const {
    SceneSystem& scenes = Engine::Current().scenes();
    if (scenes.dontDestroyOnLoadScene()->handle() == ownerHandle_) return true;
    for (int i = 0; i < scenes.sceneCount(); ++i)
        if (scenes.GetSceneAt(i)->handle() == ownerHandle_) return true;
    return false;
}

std::shared_ptr<NavMesh> Navigation::Current() {
    Navigation& self = Instance();
    // Checked on access rather than on unload, so objects of the next scene never see it.
    if (self.mesh_ && !self.OwnerLoaded()) {
        Logger::Info("Navigation: the mesh's scene was unloaded; no mesh is installed");
        self.mesh_.reset();
    }
    return self.mesh_;
}

void Navigation::SetMesh(std::shared_ptr<NavMesh> mesh, Scene* owner) {
    Navigation& self = Instance();
    SceneSystem& scenes = Engine::Current().scenes();
    if (!owner) owner = scenes.creationScene();
    if (!owner) owner = scenes.dontDestroyOnLoadScene();
    self.mesh_ = std::move(mesh);
    self.ownerHandle_ = owner->handle();
    // Only a real mesh rearms the warning; clearing an already missing mesh does not make it log
    // again.
    if (self.mesh_) self.warnedNoMesh_ = false;
}

void Navigation::WarnNoMesh(const char* who) {
    Navigation& self = Instance();
    if (self.warnedNoMesh_) return;
    self.warnedNoMesh_ = true;
    Logger::Warning(std::string(who) + ": no navigation mesh is loaded");
}

SceneRecipe Navigation::WithNavMesh(SceneRecipe recipe, SourceFactory makeSource, NavMeshBuildSettings settings,
                                    BakedFileFactory bakedFile) {
    SceneRecipe wrapped;
    wrapped.prepare = [inner = recipe.prepare, makeSource = std::move(makeSource), settings,
                       bakedFile = std::move(bakedFile)](const std::function<void(float)>& report) -> SceneRecipe::Prepared {
        auto result = std::make_shared<PreparedWithMesh>();
        // The recipe's own work takes the first half of the bar, the mesh the second.
        if (inner) result->inner = inner([&report](float fraction) { report(0.5f * fraction); });
        report(0.5f);
        const std::filesystem::path baked = bakedFile ? bakedFile(result->inner) : std::filesystem::path();
        // makeSource reads the inner result, so it must run after the inner prepare. With a baked
        // file the source is still made, for LoadOrBuild to work from.
        result->mesh = baked.empty() ? NavMesh::Build(makeSource(result->inner), settings, &result->error)
                                     : BakedNavMesh::LoadOrBuild(baked, makeSource(result->inner), settings, &result->error);
        report(1.0f);
        return result;
    };
    wrapped.build = [inner = std::move(recipe.build)](Scene& scene, const SceneRecipe::Prepared& prepared) {
        // The cast is unchecked: this build may only receive what the prepare above returned.
        auto result = std::static_pointer_cast<PreparedWithMesh>(prepared);
        if (result->mesh)
            SetMesh(result->mesh, &scene);
        else
            Logger::Error("Scene '" + scene.name() + "' loads without a navigation mesh: " + result->error);
        if (inner) inner(scene, result->inner);
    };
    return wrapped;
}

}  // namespace engine
