#pragma once

#include <functional>
#include <memory>

namespace engine {

class Scene;

// How a scene is made. `prepare` runs on the preparation worker (read files, build the
// navigation mesh, decode sounds and pictures) and may report progress 0..1; `build` runs
// on the main thread at activation and creates the objects from what was prepared.
struct SceneRecipe {
    using Prepared = std::shared_ptr<void>;
    std::function<Prepared(const std::function<void(float)>& reportProgress)> prepare;
    std::function<void(Scene& scene, const Prepared& prepared)> build;
};

}  // namespace engine
