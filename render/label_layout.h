#pragma once

#include "render/text_layout.h"
#include "render/ui_fonts.h"

#include <imgui.h>

#include <vector>

namespace engine {
class Text;
}

namespace render {

// Where a label's words go on the screen, each piece with the font it is drawn in: the one
// arrangement the painter draws and the layout checks measure. The interface's text size
// (engine::TextSize) enlarges a label only as far as its ink stays inside its rectangle (with
// a little room at the sides), a one-line caption on one line and never cut shorter,
// so a larger size fills the room a label has and never reaches a neighbour.
class LabelLayout {
public:
    struct Placed {
        TextLayout::Piece piece;
        ImFont* font = nullptr;
    };
    struct Box {  // top-left screen pixels; empty when x1 <= x0
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    LabelLayout(const engine::Text& text, const UiFonts& fonts, float screenHeight);

    const std::vector<engine::TextRun>& runs() const { return runs_; }
    const std::vector<Placed>& pieces() const { return pieces_; }
    // What the pieces cover.
    Box Ink() const;

private:
    // At `factor` times its own size, in its rect less `side` pixels at the left and right.
    std::vector<Placed> Arrange(float factor, float side = 0) const;

    const engine::Text& text_;
    const UiFonts& fonts_;
    Box rect_;
    std::vector<engine::TextRun> runs_;
    std::vector<Placed> pieces_;
};

}  // namespace render
