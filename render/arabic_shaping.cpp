#include "render/arabic_shaping.h"

#include "render/bidi_order.h"
#include "render/utf32_text.h"

#include <optional>

namespace render {

namespace {

// How a letter joins: to the letter before it only (alef, dal, reh, waw...) or on both sides.
enum class Joining { kRight, kDual };

struct Letter {
    char32_t isolated;  // its first presentation form; final, initial and medial follow in that order
    Joining joining;
};

constexpr char32_t kFirst = 0x0621, kLast = 0x064A, kTatweel = 0x0640, kLam = 0x0644;
constexpr Joining R = Joining::kRight, D = Joining::kDual;
// U+0621 to U+064A; 0 for what has no forms (hamza alone never joins, U+063B..U+063F and the
// tatweel are not in the presentation forms).
constexpr Letter kLetters[] = {
    {0xFE80, R}, {0xFE81, R}, {0xFE83, R}, {0xFE85, R}, {0xFE87, R}, {0xFE89, D}, {0xFE8D, R}, {0xFE8F, D},
    {0xFE93, R}, {0xFE95, D}, {0xFE99, D}, {0xFE9D, D}, {0xFEA1, D}, {0xFEA5, D}, {0xFEA9, R}, {0xFEAB, R},
    {0xFEAD, R}, {0xFEAF, R}, {0xFEB1, D}, {0xFEB5, D}, {0xFEB9, D}, {0xFEBD, D}, {0xFEC1, D}, {0xFEC5, D},
    {0xFEC9, D}, {0xFECD, D}, {0, D},      {0, D},      {0, D},      {0, D},      {0, D},      {0, D},
    {0xFED1, D}, {0xFED5, D}, {0xFED9, D}, {0xFEDD, D}, {0xFEE1, D}, {0xFEE5, D}, {0xFEE9, D}, {0xFEED, R},
    {0xFEEF, R}, {0xFEF1, D},
};
static_assert(std::size(kLetters) == kLast - kFirst + 1);

bool IsMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::optional<Letter> LetterOf(char32_t c) {
    if (c == kTatweel) return Letter{0, D};  // joins on both sides, keeps its one shape
    if (c < kFirst || c > kLast || kLetters[c - kFirst].isolated == 0) return std::nullopt;
    if (c == 0x0621) return std::nullopt;  // hamza stands alone
    return kLetters[c - kFirst];
}

// Lam's ligature with an alef that follows it (isolated form; the final form is the next).
char32_t LamAlef(char32_t alef) {
    switch (alef) {
        case 0x0622: return 0xFEF5;
        case 0x0623: return 0xFEF7;
        case 0x0625: return 0xFEF9;
        case 0x0627: return 0xFEFB;
        default: return 0;
    }
}

}  // namespace

std::u32string ArabicShaping::Shape(const std::u32string& text, const HasGlyph& hasGlyph) {
    // The letter beside `i` that joining looks at, past vowel marks; -1 or size() for none.
    auto neighbour = [&](size_t i, int step) {
        auto at = static_cast<long>(i) + step;
        while (at >= 0 && at < static_cast<long>(text.size()) && IsMark(text[static_cast<size_t>(at)])) at += step;
        return at;
    };
    auto letterAt = [&](long at) -> std::optional<Letter> {
        if (at < 0 || at >= static_cast<long>(text.size())) return std::nullopt;
        return LetterOf(text[static_cast<size_t>(at)]);
    };
    auto usable = [&](char32_t form, char32_t fallback) { return form && hasGlyph(form) ? form : fallback; };

    std::u32string shaped;
    shaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const std::optional<Letter> letter = LetterOf(c);
        if (!letter || letter->isolated == 0) {
            shaped += c;
            continue;
        }
        const std::optional<Letter> before = letterAt(neighbour(i, -1));
        const bool joinsBefore = before && before->joining == Joining::kDual;
        const long next = neighbour(i, +1);
        if (c == kLam && next < static_cast<long>(text.size())) {
            const char32_t ligature = LamAlef(text[static_cast<size_t>(next)]);
            const char32_t form = ligature ? usable(ligature + (joinsBefore ? 1 : 0), 0) : 0;
            if (form) {
                shaped += form;
                // The marks between lam and alef stay with the pair; the alef is in the ligature.
                for (size_t m = i + 1; m < static_cast<size_t>(next); ++m) shaped += text[m];
                i = static_cast<size_t>(next);
                continue;
            }
        }
        const bool joinsAfter = letter->joining == Joining::kDual && letterAt(next).has_value();
        // Forms follow isolated: +1 final, +2 initial, +3 medial.
        const int form = joinsBefore ? (joinsAfter ? 3 : 1) : (joinsAfter ? 2 : 0);
        shaped += usable(letter->isolated + static_cast<char32_t>(form), c);
    }
    return shaped;
}

std::string ArabicShaping::Shape(const std::string& text, const HasGlyph& hasGlyph) {
    if (!BidiOrder::MayHoldRightToLeft(text)) return text;
    const std::u32string letters = Utf32Text::From(text);
    bool arabic = false;
    for (char32_t c : letters) arabic = arabic || LetterOf(c).has_value();
    return arabic ? Utf32Text::ToUtf8(Shape(letters, hasGlyph)) : text;
}

}  // namespace render
