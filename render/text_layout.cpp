/*
 * Turns styled runs into positioned pieces in three passes. Arrange first splits each run into
 * words and fills lines, wrapping them or, for a single line, cutting at the first overflow. Lines
 * with right-to-left letters are then reordered, which has to wait until the breaks are known
 * because wrapping works in reading order. Last, alignment shifts the finished lines into the
 * rect, so until then a piece's x counts from its own line's left edge.
 */
#include "render/text_layout.h"

#include "render/bidi_order.h"
#include "render/utf32_text.h"

#include <algorithm>

namespace render {

namespace {

// The height is the largest run size on the line; y of the pieces stays 0 until the last pass of
// Arrange.
struct Line {
    std::vector<TextLayout::Piece> pieces;
    float width = 0;
    float height = 0;
};

// Splits text into words that carry their leading spaces, with "\n" as a word of its own.
std::vector<std::string> Words(const std::string& text) {
    // "a  b\nc" gives "a", "  b", "\n" and "c". Spaces at the end of the text, or before a line
    // break, become a word of their own.
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    for (char c : text) {
        if (c == '\n') {
            if (!current.empty()) words.push_back(current);
            words.emplace_back("\n");
            current.clear();
            inWord = false;
        } else if (c == ' ') {
            if (inWord) {
                words.push_back(current);
                current.clear();
                inWord = false;
            }
            current += c;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

// Bytes of the UTF-8 character ending at `end`.
size_t LastCharacterLength(const std::string& text, size_t end) {
    // Continuation bytes look like 10xxxxxx, so the scan steps back over them to the lead byte.
    // For a three-byte character ending at 3 it stops at start = 1 and returns 3. Text made of
    // continuation bytes alone counts as one character, so the result is above 0 whenever `end`
    // is, and the cutting loop moves on.
    size_t start = end;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    return start > 0 ? end - start + 1 : end;
}

// Drops whole pieces, then characters of the last, until it and an ellipsis fit in `width`.
void CutWithEllipsis(Line& line, float width, const TextLayout::Measure& measure) {
    while (!line.pieces.empty()) {
        TextLayout::Piece& last = line.pieces.back();
        const float ellipsis = measure(TextLayout::kEllipsis, last.run, last.size);
        // If last.x is 40, the ellipsis 12 and the width 50, even an empty piece does not fit: it
        // is emptied here, dropped below, and the piece before it is tried.
        while (!last.text.empty() && last.x + last.width + ellipsis > width + 0.5f) {
            last.text.erase(last.text.size() - LastCharacterLength(last.text, last.text.size()));
            last.width = measure(last.text, last.run, last.size);
        }
        const bool blank = last.text.find_first_not_of(' ') == std::string::npos;
        // The only piece left takes the ellipsis even when blank or when the ellipsis is too wide,
        // so a cut line still shows one.
        if (!blank || line.pieces.size() == 1) {
            while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();  // "word…", not "word …"
            last.text += TextLayout::kEllipsis;
            last.width = measure(last.text, last.run, last.size);
            line.width = last.x + last.width;
            return;
        }
        line.pieces.pop_back();
    }
}

// A line holding Hebrew or Arabic, put in the order it is drawn: its pieces become the
// stretches of one run each, left to right as BidiOrder reads them, measured anew.
void DrawInOrder(Line& line, bool rightToLeft, const TextLayout::Measure& measure) {
    std::u32string letters;
    // Runs parallel to `letters`: pieceOf[i] is the piece that letter i came from, which lets a
    // reordered letter find its run and size again.
    std::vector<size_t> pieceOf;
    for (size_t p = 0; p < line.pieces.size(); ++p) {
        const std::u32string piece = Utf32Text::From(line.pieces[p].text);
        letters += piece;
        pieceOf.insert(pieceOf.end(), piece.size(), p);
    }
    if (!BidiOrder::HasRightToLeft(letters)) return;
    std::vector<TextLayout::Piece> drawn;
    for (const BidiOrder::Place& place : BidiOrder::Visual(letters, rightToLeft)) {
        const TextLayout::Piece& from = line.pieces[pieceOf[place.index]];
        // Neighbouring letters of one run share a piece, so words of that run merge, while a run
        // split by the reordering yields several pieces.
        if (drawn.empty() || drawn.back().run != from.run) drawn.push_back({"", from.run, 0, 0, from.size, 0});
        const char32_t letter = letters[place.index];
        drawn.back().text += Utf32Text::ToUtf8(place.mirrored ? BidiOrder::Mirror(letter) : letter);
    }
    float x = 0;
    for (TextLayout::Piece& piece : drawn) {
        piece.x = x;
        piece.width = measure(piece.text, piece.run, piece.size);
        x += piece.width;
    }
    line.pieces = std::move(drawn);
    line.width = x;
}

}  // namespace

std::vector<TextLayout::Piece> TextLayout::Arrange(const std::vector<engine::TextRun>& runs, float defaultSize, float scale,
                                                   engine::TextAnchor alignment, float left, float top, float width,
                                                   float height, const Measure& measure, bool singleLine) {
    std::vector<Line> lines(1);
    bool cut = false;
    for (size_t r = 0; r < runs.size() && !cut; ++r) {
        // A run without a size of its own takes the default: size 0 with default 14 and scale 1.5
        // gives 21 pixels.
        float size = static_cast<float>(runs[r].size > 0 ? runs[r].size : defaultSize) * scale;
        if (size <= 0) continue;
        for (std::string word : Words(runs[r].text)) {
            if (singleLine) {
                if (cut) break;  // the rest is past the ellipsis
                if (word == "\n") word = " ";
                const float w = measure(word, r, size);
                Line& line = lines.back();
                line.pieces.push_back({word, r, line.width, 0, size, w});
                line.width += w;
                line.height = std::max(line.height, size);
                // Half a pixel of slack absorbs rounding in the measured widths: at width 100 a
                // line of 100.4 stays whole and one of 100.6 is cut.
                if (line.width > width + 0.5f) {
                    CutWithEllipsis(line, width, measure);
                    cut = true;
                }
                continue;
            }
            if (word == "\n") {
                // An empty line has no piece to give it a height, so it takes the size of the run
                // holding the break; otherwise blank lines would collapse.
                if (lines.back().height == 0) lines.back().height = size;
                lines.emplace_back();
                continue;
            }
            float w = measure(word, r, size);
            Line* line = &lines.back();
            // The first word on a line is placed whatever its width, so one wider than the rect
            // sticks out instead of wrapping forever.
            if (!line->pieces.empty() && line->width + w > width + 0.5f) {
                lines.emplace_back();
                line = &lines.back();
                word.erase(0, word.find_first_not_of(' '));  // a wrapped line starts at its word
                if (word.empty()) continue;
                // The width changed with the spaces gone, and the next word's x builds on it.
                w = measure(word, r, size);
            }
            line->pieces.push_back({word, r, line->width, 0, size, w});
            line->width += w;
            line->height = std::max(line->height, size);
        }
    }
    std::u32string paragraph;
    auto mayHold = [](const engine::TextRun& run) { return BidiOrder::MayHoldRightToLeft(run.text); };
    if (std::any_of(runs.begin(), runs.end(), mayHold))
        for (const engine::TextRun& run : runs) paragraph += Utf32Text::From(run.text);
    if (BidiOrder::HasRightToLeft(paragraph)) {
        // One direction is taken from the text of all runs and used for every line, so a wrapped
        // line does not pick its own from the words that landed on it.
        const bool rightToLeft = BidiOrder::RightToLeft(paragraph);
        for (Line& line : lines) DrawInOrder(line, rightToLeft, measure);
    }
    float total = 0;
    for (const Line& line : lines) total += line.height;

    // Relies on TextAnchor counting row by row: value 5 gives column 2 and row 1, right and
    // middle.
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // With height 100 and lines totalling 40, the middle row starts 30 below the top and the lower
    // one 60. Lines taller than the rect make the offset negative and begin above it.
    float y = top + (row == 0 ? 0 : row == 1 ? (height - total) * 0.5f : height - total);
    std::vector<Piece> placed;
    for (Line& line : lines) {
        float x = left + (column == 0 ? 0 : column == 1 ? (width - line.width) * 0.5f : width - line.width);
        for (Piece& piece : line.pieces) {
            piece.x += x;
            piece.y = y + (line.height - piece.size);  // smaller runs sit on the line's bottom
            placed.push_back(piece);
        }
        y += line.height;
    }
    return placed;
}

}  // namespace render
