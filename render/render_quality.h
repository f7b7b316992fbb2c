#pragma once

namespace render {

// What the graphics quality level (engine::QualitySettings; the Settings panel's LOW,
// MEDIUM and HIGH are levels 0, 1 and 2, higher levels draw as HIGH) buys in the window.
struct RenderQuality {
    int shadowMapSize = 0;        // texels along each side; 0: the sun casts no shadows
    float shadowReach = 0;        // metres of ground the shadow map covers, round what the camera looks at
    float drawDistance = 0;       // metres; what lies farther is not drawn (0: up to the camera's far plane)
    bool trilinear = false;       // blend between mipmap levels, else the nearest level, bilinear
    float resolutionScale = 1;    // the scene's pixels along each side, as a share of the window's
    bool smoothEdges = false;     // edge anti-aliasing on the way to the window

    static RenderQuality ForLevel(int level);
    // The running engine's level.
    static RenderQuality Current();
};

}  // namespace render
