#pragma once

namespace render {

// The lit surface shader (meshes, terrain; lines and particles with lighting off) and the
// gradient sky drawn behind everything.
struct SceneShaders {
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
};

}  // namespace render
