#pragma once

#include <string>

namespace render {

// The lit surface shader (meshes, terrain; lines and particles with lighting off) and the
// gradient sky drawn behind everything, and the depth-only pass of the sun's shadow map.
struct SceneShaders {
    static constexpr int kSkyColumns = 8;
    static constexpr int kSkyRows = 24;
    static constexpr int kMaxSpotLights = 4;  // as kMaxSpots in the surface shader
    // Without their "#version" line and the variant's defines: see SurfaceVariant.
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;

    // A whole surface shader source from kSurfaceVertex or kSurfaceFragment: with the sun's
    // shadow map looked up, with the spot lights.
    static std::string SurfaceVariant(const char* body, bool shadows, bool spots);
};

}  // namespace render
