#include "render/render_quality.h"

#include "core/quality_settings.h"

namespace render {

RenderQuality RenderQuality::ForLevel(int level) {
    if (level <= 0) return {0, 0, 140.0f, false, 1};
    if (level == 1) return {1024, 70.0f, 260.0f, true, 1};
    return {2048, 90.0f, 0.0f, true, 4};
}

RenderQuality RenderQuality::Current() { return ForLevel(engine::QualitySettings::GetQualityLevel()); }

}  // namespace render
