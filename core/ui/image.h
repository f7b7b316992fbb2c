#pragma once

#include "core/ui/graphic.h"
#include "core/graphics/texture.h"

#include <memory>
#include <string>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn into its rect; Filled images show only fillAmount of it (progress bars, timers).
class Image : public Graphic {
public:
    std::string spriteName;
    std::shared_ptr<Texture> texture;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

private:
    float fillAmount_ = 1;
};

}  // namespace engine
