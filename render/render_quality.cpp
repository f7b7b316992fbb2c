#include "render/render_quality.h"

#include "core/quality_settings.h"

namespace render {

// Sized on Mesa's software renderer: a 2048 map with anisotropic filtering cost four times
// the CPU of a frame without shadows; a 1024 map costs about a third more.
RenderQuality RenderQuality::ForLevel(int level) {
    if (level <= 0) return {0, 0, 140.0f, false};
    if (level == 1) return {512, 60.0f, 260.0f, true};
    return {1024, 80.0f, 0.0f, true};
}

RenderQuality RenderQuality::Current() { return ForLevel(engine::QualitySettings::GetQualityLevel()); }

}  // namespace render
