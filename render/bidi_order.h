#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace render {

// The order in which a line's letters are drawn from left to right when it holds Hebrew or
// Arabic: a simplified form of the Unicode bidirectional algorithm without embeddings. Runs
// of right-to-left letters, with the spaces and punctuation between them, read right to
// left; numbers and Latin, Greek or Cyrillic words among them keep reading left to right;
// brackets read right to left are mirrored. A line's own direction is that of its
// paragraph's first strong letter.
class BidiOrder {
public:
    struct Place {
        size_t index;   // of the letter in the line, in logical order
        bool mirrored;  // a bracket read right to left, drawn as its mirror image
    };

    // Whether a paragraph is read right to left: its first strong letter is.
    static bool RightToLeft(const std::u32string& paragraph);
    // Whether any letter of `text` reads right to left (else the order is the logical one).
    static bool HasRightToLeft(const std::u32string& text);
    // False when UTF-8 `text` surely holds no right-to-left letter: a look at its bytes, so
    // that the many labels in Latin pay nothing each frame.
    static bool MayHoldRightToLeft(std::string_view text);

    // The letters of `line` from left to right as drawn.
    static std::vector<Place> Visual(const std::u32string& line, bool rightToLeft);
    // `line` as drawn from left to right, mirrored brackets included.
    static std::u32string Reorder(const std::u32string& line, bool rightToLeft);
    static char32_t Mirror(char32_t bracket);
};

}  // namespace render
