#include "render/label_layout.h"

#include "render/arabic_shaping.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "core/ui/text_size.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kFactorStep = 0.05f;
constexpr float kSlack = 0.5f;  // pixels a piece may pass its rect by, as the layout rounds

LabelLayout::Box Cover(const std::vector<LabelLayout::Placed>& pieces) {
    LabelLayout::Box box;
    bool first = true;
    for (const LabelLayout::Placed& p : pieces) {
        if (p.piece.text.empty()) continue;
        const LabelLayout::Box b{p.piece.x, p.piece.y, p.piece.x + p.piece.width, p.piece.y + p.piece.size};
        if (first) box = b;
        box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
        first = false;
    }
    return box;
}

// An enlarged label keeps this share of its text height clear at each side of its rect, so
// it never runs edge to edge of a button or up against the icon beside it.
constexpr float kEnlargedSideRoom = 0.3f;

bool Inside(const LabelLayout::Box& ink, const LabelLayout::Box& rect, float side) {
    return ink.x0 >= rect.x0 + side - kSlack && ink.x1 <= rect.x1 - side + kSlack && ink.y0 >= rect.y0 - kSlack &&
           ink.y1 <= rect.y1 + kSlack;
}

// Lines the pieces take.
size_t Lines(const std::vector<LabelLayout::Placed>& pieces) {
    std::vector<float> tops;
    for (const LabelLayout::Placed& p : pieces)
        if (std::none_of(tops.begin(), tops.end(), [&](float y) { return std::abs(y - p.piece.y) < 0.5f; })) tops.push_back(p.piece.y);
    return tops.size();
}

// A single-line label too long for its rect ends in an ellipsis.
bool Cut(const std::vector<LabelLayout::Placed>& pieces) {
    const std::string ellipsis = TextLayout::kEllipsis;
    return !pieces.empty() && pieces.back().piece.text.ends_with(ellipsis);
}

}  // namespace

LabelLayout::LabelLayout(const engine::Text& text, const UiFonts& fonts, float screenHeight) : text_(text), fonts_(fonts) {
    const engine::Rect rect = text.worldRect();
    if (rect.width <= 0 || rect.height <= 0 || text.text.empty()) return;
    rect_ = {rect.x, screenHeight - (rect.y + rect.height), rect.x + rect.width, screenHeight - rect.y};
    runs_ = text.Runs();
    // Arabic in its joined forms before it is measured; TextLayout puts it right to left.
    for (engine::TextRun& run : runs_)
        run.text = ArabicShaping::Shape(run.text, [&](char32_t code) { return fonts_.Has(code); });
    pieces_ = Arrange(1);
    const bool cutAtOwnSize = Cut(pieces_);
    const size_t ownLines = Lines(pieces_);
    const float ownSize = pieces_.empty() ? 0 : pieces_.front().piece.size;
    // Larger, and a one-line caption stays one line (a paragraph may take more of its rect).
    for (float factor = engine::TextSize::Factor(); factor > 1 + kFactorStep / 2; factor -= kFactorStep) {
        // Laid out in the rect less the side room, so wrapping and the fit agree.
        const float side = ownSize * factor * kEnlargedSideRoom;
        std::vector<Placed> larger = Arrange(factor, side);
        if (Inside(Cover(larger), rect_, side) && (ownLines > 1 || Lines(larger) <= 1) &&
            (cutAtOwnSize || !Cut(larger))) {
            pieces_ = std::move(larger);
            return;
        }
    }
}

std::vector<LabelLayout::Placed> LabelLayout::Arrange(float factor, float side) const {
    const float scale = (text_.rectTransform() ? text_.rectTransform()->worldScale().y : 1.0f) * factor;
    auto fontOf = [&](size_t run, float size) { return fonts_.Pick(size, runs_[run].bold, runs_[run].text); };
    auto measure = [&](const std::string& piece, size_t run, float size) {
        return fontOf(run, size)->CalcTextSizeA(size, 1e9f, 0, piece.data(), piece.data() + piece.size()).x;
    };
    std::vector<Placed> placed;
    for (const TextLayout::Piece& piece :
         TextLayout::Arrange(runs_, static_cast<float>(text_.fontSize), scale, text_.alignment, rect_.x0 + side, rect_.y0,
                             rect_.x1 - rect_.x0 - 2 * side, rect_.y1 - rect_.y0, measure, text_.singleLine))
        placed.push_back({piece, fontOf(piece.run, piece.size)});
    return placed;
}

LabelLayout::Box LabelLayout::Ink() const { return Cover(pieces_); }

}  // namespace render
