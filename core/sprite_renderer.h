#pragma once

#include "core/behaviour.h"
#include "core/color.h"
#include "core/texture.h"

#include <memory>
#include <string>

namespace engine {

// A flat picture on its object (a 2D game's sprite), tinted by `color`. `spriteName` is the
// resource path the picture came from.
class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<Texture> sprite;
    std::string spriteName;
    Color color = Color::white();
};

}  // namespace engine
