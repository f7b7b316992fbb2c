#include "render/bidi_order.h"

#include <algorithm>

namespace render {

namespace {

// The classes the ordering needs: strong left or right, numbers, marks that take the class
// of the letter they sit on, and the neutrals (spaces, punctuation) between.
enum class Kind { kLeft, kRight, kNumber, kMark, kNeutral };

Kind KindOf(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Kind::kNumber;
    if ((c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6) ||
        (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x0300 && c <= 0x036F))
        return Kind::kMark;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return Kind::kRight;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Kind::kLeft;
    if (c < 0x00C0) return c == 0x00AA || c == 0x00B5 || c == 0x00BA ? Kind::kLeft : Kind::kNeutral;
    if (c == 0x00D7 || c == 0x00F7) return Kind::kNeutral;
    if (c >= 0x2000 && c <= 0x2BFF) return Kind::kNeutral;  // punctuation, symbols, arrows, shapes
    if (c >= 0x3000 && c <= 0x303F) return Kind::kNeutral;
    if (c == 0xFFFD) return Kind::kNeutral;
    return Kind::kLeft;  // the other scripts' letters
}

bool IsStrong(Kind kind) { return kind == Kind::kLeft || kind == Kind::kRight; }

// The embedding level of each letter: even reads left to right, odd right to left.
std::vector<int> Levels(const std::u32string& line, bool rightToLeft) {
    const size_t n = line.size();
    std::vector<Kind> kinds(n);
    for (size_t i = 0; i < n; ++i) kinds[i] = KindOf(line[i]);
    const Kind base = rightToLeft ? Kind::kRight : Kind::kLeft;
    // A mark is what it sits on.
    for (size_t i = 0; i < n; ++i)
        if (kinds[i] == Kind::kMark) kinds[i] = i > 0 ? kinds[i - 1] : Kind::kNeutral;
    // A point or comma between two digits belongs to the number ("1,000", "2.5").
    for (size_t i = 1; i + 1 < n; ++i)
        if ((line[i] == '.' || line[i] == ',') && kinds[i - 1] == Kind::kNumber && kinds[i + 1] == Kind::kNumber)
            kinds[i] = Kind::kNumber;
    // A number after left-to-right letters is one of them.
    Kind lastStrong = base;
    for (size_t i = 0; i < n; ++i) {
        if (IsStrong(kinds[i])) lastStrong = kinds[i];
        else if (kinds[i] == Kind::kNumber && lastStrong == Kind::kLeft) kinds[i] = Kind::kLeft;
    }
    // Neutrals between two letters of one direction take it (a number counts as right to
    // left here), the others the line's.
    for (size_t i = 0; i < n;) {
        if (kinds[i] != Kind::kNeutral) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && kinds[end] == Kind::kNeutral) ++end;
        auto direction = [&](Kind k) { return k == Kind::kNumber ? Kind::kRight : k; };
        const Kind before = i > 0 ? direction(kinds[i - 1]) : base;
        const Kind after = end < n ? direction(kinds[end]) : base;
        std::fill(kinds.begin() + static_cast<long>(i), kinds.begin() + static_cast<long>(end),
                  before == after ? before : base);
        i = end;
    }
    std::vector<int> levels(n);
    const int level = rightToLeft ? 1 : 0;
    for (size_t i = 0; i < n; ++i) {
        const Kind k = kinds[i];
        if (level == 0) levels[i] = k == Kind::kRight ? 1 : k == Kind::kNumber ? 2 : 0;
        else levels[i] = k == Kind::kRight ? 1 : 2;
    }
    return levels;
}

}  // namespace

bool BidiOrder::RightToLeft(const std::u32string& paragraph) {
    for (char32_t c : paragraph) {
        const Kind kind = KindOf(c);
        if (IsStrong(kind)) return kind == Kind::kRight;
    }
    return false;
}

bool BidiOrder::HasRightToLeft(const std::u32string& text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return KindOf(c) == Kind::kRight; });
}

bool BidiOrder::MayHoldRightToLeft(std::string_view text) {
    // U+0590..U+07FF begin with 0xD6..0xDF, U+0800..U+08FF with 0xE0 and U+FB1D..U+FEFF with 0xEF.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0xD6 && byte <= 0xDF) || byte == 0xE0 || byte == 0xEF;
    });
}

std::vector<BidiOrder::Place> BidiOrder::Visual(const std::u32string& line, bool rightToLeft) {
    const std::vector<int> levels = Levels(line, rightToLeft);
    std::vector<Place> order(line.size());
    for (size_t i = 0; i < line.size(); ++i) order[i] = {i, levels[i] % 2 == 1 && Mirror(line[i]) != line[i]};
    // From the highest level down to 1, each stretch at that level or above is reversed.
    const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    for (int level = highest; level >= 1; --level)
        for (size_t i = 0; i < order.size();) {
            if (levels[order[i].index] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && levels[order[end].index] >= level) ++end;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(end));
            i = end;
        }
    return order;
}

std::u32string BidiOrder::Reorder(const std::u32string& line, bool rightToLeft) {
    std::u32string drawn;
    drawn.reserve(line.size());
    for (const Place& place : Visual(line, rightToLeft))
        drawn += place.mirrored ? Mirror(line[place.index]) : line[place.index];
    return drawn;
}

char32_t BidiOrder::Mirror(char32_t bracket) {
    switch (bracket) {
        case '(': return ')';
        case ')': return '(';
        case '[': return ']';
        case ']': return '[';
        case '{': return '}';
        case '}': return '{';
        case '<': return '>';
        case '>': return '<';
        case 0x00AB: return 0x00BB;
        case 0x00BB: return 0x00AB;
        default: return bracket;
    }
}

}  // namespace render
