#include "render/render_quality.h"

#include "core/system/quality_settings.h"

namespace render {

// Sized on Mesa's software renderer: a 2048 map with anisotropic filtering cost four times
// the CPU of a frame without shadows; a 1024 map costs about a third more. Most of a frame's
// time goes into shading pixels, so LOW shades a quarter of them and shows each one as a
// square of four (a whole-number stretch copies pixels instead of blending them).
RenderQuality RenderQuality::ForLevel(int level) {
    if (level <= 0)
        return {.shadowMapSize = 0, .shadowReach = 0, .drawDistance = 140.0f, .trilinear = false,
                .resolutionScale = 0.5f, .smoothEdges = false};
    if (level == 1)
        return {.shadowMapSize = 512, .shadowReach = 60.0f, .drawDistance = 260.0f, .trilinear = true,
                .resolutionScale = 1, .smoothEdges = false};
    return {.shadowMapSize = 1024, .shadowReach = 80.0f, .drawDistance = 0.0f, .trilinear = true,
            .resolutionScale = 1, .smoothEdges = true};
}

RenderQuality RenderQuality::Current() { return ForLevel(engine::QualitySettings::GetQualityLevel()); }

}  // namespace render
