#pragma once

#include "core/math/rect.h"
#include "core/math/vector2.h"

#include <cstddef>
#include <vector>

namespace engine {

// Where a keyboard focus goes among controls laid out on screen (rects in screen pixels,
// y up), so moving it feels like looking round the screen.
class FocusGeometry {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The first in reading order: the top row, then its leftmost rect. A row is every rect
    // whose centre lies within the height of the rect reaching highest. kNone when empty.
    static size_t First(const std::vector<Rect>& rects);
    // The rect nearest to rects[from] among those whose centre lies beyond its centre in
    // `direction` (a unit vector along an axis). Rects in its row or column (overlapping
    // it across the direction) come first, so a move skips past a gap in a grid; then a
    // rect off to the side counts twice its sideways distance. kNone when nothing lies that way.
    static size_t Neighbour(const std::vector<Rect>& rects, size_t from, Vector2 direction);

    static constexpr float kSidewaysWeight = 2;
};

}  // namespace engine
