#pragma once

#include "core/ui/graphic.h"
#include "core/math/rect.h"
#include "core/graphics/texture.h"

#include <memory>
#include <string>

namespace engine {

// A texture drawn straight into its rect, through the uvRect window (minimap, camera feeds).
class RawImage : public Graphic {
public:
    // A texture without pixels stands for the camera target of its name.
    std::shared_ptr<Texture> texture;
    std::string textureName;  // a camera's target texture of this name, when texture is null
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
