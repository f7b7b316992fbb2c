/*
 * Chooses by index which rectangle the keyboard focus starts on and which it moves to. Both
 * functions scan the list once or twice and keep no state, so an index is good only for the list
 * it came from.
 */
#include "core/ui/focus_geometry.h"

#include <cmath>

namespace engine {

size_t FocusGeometry::First(const std::vector<Rect>& rects) {
    size_t highest = kNone;
    for (size_t i = 0; i < rects.size(); ++i)
        if (highest == kNone || rects[i].yMax() > rects[highest].yMax()) highest = i;
    if (highest == kNone) return kNone;
    const Rect& top = rects[highest];
    size_t first = highest;
    for (size_t i = 0; i < rects.size(); ++i) {
        const float centre = rects[i].center().y;
        if (centre >= top.yMin() && centre <= top.yMax() && rects[i].xMin() < rects[first].xMin()) first = i;
    }
    return first;
}

size_t FocusGeometry::Neighbour(const std::vector<Rect>& rects, size_t from, Vector2 direction) {
    // Also catches kNone, the largest size_t, so a missing focus gives no neighbour.
    if (from >= rects.size()) return kNone;
    const Rect& origin = rects[from];
    const bool horizontal = direction.x != 0;
    auto inLine = [&](const Rect& r) {
        return horizontal ? r.yMin() < origin.yMax() && r.yMax() > origin.yMin()
                          : r.xMin() < origin.xMax() && r.xMax() > origin.xMin();
    };
    size_t best = kNone;
    bool bestInLine = false;
    float bestScore = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const Vector2 offset = rects[i].center() - origin.center();
        const float along = offset.x * direction.x + offset.y * direction.y;
        if (i == from || along < 1) continue;  // less than a pixel: stacked, not beyond
        // The cross product with a unit direction is the distance off the line of travel.
        const float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // A rect 100 ahead and 30 aside scores 160 and loses to one 150 straight ahead.
        const float score = along + kSidewaysWeight * sideways;
        const bool line = inLine(rects[i]);
        // Being in line outranks the score, which only decides between rects of the same kind; on
        // a tie the earlier one stays.
        if (best == kNone || (line && !bestInLine) || (line == bestInLine && score < bestScore)) {
            best = i;
            bestInLine = line;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace engine
