#pragma once

#include "core/math/rect.h"
#include "core/ui/text.h"

#include <functional>
#include <string>
#include <vector>

namespace render {

// Places a label's styled runs in its rect: words wrap at the rect's width, '\n' breaks
// lines, and the lines sit by the label's alignment. A single-line label does not wrap: it
// is cut at the rect's width, between characters, and ends in an ellipsis. A line holding
// Hebrew or Arabic is drawn in BidiOrder's order, right-to-left runs from the right.
// Measuring is injected, so the layout is the same for any font source. Rects here are top-left based (y down), in pixels.
class TextLayout {
public:
    struct Piece {
        std::string text;
        size_t run = 0;  // index into the runs
        float x = 0, y = 0;  // top-left of the piece
        float size = 0;      // pixel height
        float width = 0;
    };
    // Width of `text` in pixels at `size` for run `run`.
    using Measure = std::function<float(const std::string& text, size_t run, float size)>;

    static std::vector<Piece> Arrange(const std::vector<engine::TextRun>& runs, float defaultSize, float scale,
                                      engine::TextAnchor alignment, float left, float top, float width, float height,
                                      const Measure& measure, bool singleLine = false);
    static constexpr const char* kEllipsis = "\u2026";
};

}  // namespace render
