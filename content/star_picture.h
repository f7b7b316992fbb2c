#pragma once

#include "core/graphics/texture.h"

#include <memory>

namespace game {

// Five-pointed stars in a row, white on clear, drawn here rather than shipped: a picture an
// image can tint and fill part of (a rating of 4.6 fills 92 per cent of five stars), which a
// glyph of the icon font cannot.
struct StarPicture {
    // `count` stars side by side, each in a `side` by `side` pixel square.
    static std::shared_ptr<engine::Texture> Row(int count, int side);
    // Whether the point (x, y), in a star's unit square (0..1, y up), lies inside it.
    static bool Inside(float x, float y);
};

}  // namespace game
