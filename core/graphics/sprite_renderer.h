#pragma once

#include "core/math/color.h"
#include "core/scene/listed_behaviour.h"
#include "core/graphics/texture.h"

#include <memory>
#include <string>

namespace engine {

// A flat picture on its object (a 2D game's sprite), tinted by `color`, unlit and
// see-through where the picture is. `spriteName` is the resource path the picture came from.
// It stands in the object's XY plane, facing -Z, `pixelsPerUnit` of its pixels to a unit.
class SpriteRenderer : public ListedBehaviour<SpriteRenderer> {
public:
    std::shared_ptr<Texture> sprite;
    std::string spriteName;
    Color color = Color::white();
    float pixelsPerUnit = 100;
};

}  // namespace engine
