#pragma once

namespace render {

// The lit surface shader (meshes, terrain; lines and particles with lighting off) and the
// gradient sky drawn behind everything, and the depth-only pass of the sun's shadow map.
struct SceneShaders {
    static constexpr int kSkyColumns = 8;
    static constexpr int kSkyRows = 24;
    static constexpr int kMaxSpotLights = 4;  // as kMaxSpots in the surface shader
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
};

}  // namespace render
