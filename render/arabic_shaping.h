#pragma once

#include <functional>
#include <string>

namespace render {

// Arabic letters joined as they are written: each letter of the basic Arabic block becomes
// its isolated, initial, medial or final presentation form by whether its neighbours join
// it, and lam followed by alef becomes their one ligature. The text stays in logical order
// (BidiOrder puts it right to left). Vowel marks are skipped over when looking for a
// neighbour; a form the font has no glyph for (`hasGlyph` says) leaves the letter as it was.
class ArabicShaping {
public:
    using HasGlyph = std::function<bool(char32_t)>;
    static std::u32string Shape(const std::u32string& text, const HasGlyph& hasGlyph);
    // The same for UTF-8 text; text with no Arabic letter comes back unchanged.
    static std::string Shape(const std::string& text, const HasGlyph& hasGlyph);
};

}  // namespace render
