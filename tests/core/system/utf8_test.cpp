/*
 * Checks two treatments of bytes that are not valid UTF-8: SanitizeUtf8 replaces them with U+FFFD
 * and reports whether the input was valid, while PrintableBytes spells them out as hex escapes.
 */
#include "core/system/utf8.h"

#include <gtest/gtest.h>

namespace engine {

// A sequence that is right so far but cut short gives one U+FFFD, so F0 9F 9A before "x" becomes
// one. ED A0 80 gives three: A0 may not follow ED, and neither A0 nor 80 can begin a character.
TEST(Utf8Test, ReplacesEachMaximalInvalidSubpart) {
    const struct {
        const char* name;
        std::string input;
        std::string expected;
        bool valid;
    } cases[] = {
        {"ascii", "bus stop 7", "bus stop 7", true},
        {"two to four byte forms", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x8C", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x8C", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", true},
        {"empty", "", "", true},
        {"latin-1 byte", "caf\xE9!", "caf\uFFFD!", false},
        {"stray continuation", "a\x80z", "a\uFFFDz", false},
        {"truncated at end", "a\xE2\x82", "a\uFFFD", false},
        {"truncated before ascii", "\xF0\x9F\x9A" "x", "\uFFFDx", false},
        {"overlong", "\xC0\xAF", "\uFFFD\uFFFD", false},
        {"overlong three byte", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD", false},
        {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"five byte lead", "\xF8\x88\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"valid after invalid", "\xFF\xC3\xA9", "\uFFFD\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the wrong answer, so a call that never sets it fails.
        bool valid = !c.valid;
        EXPECT_EQ(SanitizeUtf8(c.input, &valid), c.expected);
        EXPECT_EQ(valid, c.valid);
    }
}

// Here each byte of a cut sequence is spelled out. Newline and tab stay as they are, and the nul
// row passes its length because a plain literal would end at the nul.
TEST(Utf8Test, PrintableBytesKeepValidTextAndSpellOutEveryOtherByte) {
    const struct {
        std::string_view bytes;
        std::string_view printable;
    } cases[] = {
        {"plain/path with blanks", "plain/path with blanks"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"esc\x1b[31m bell\x07 del\x7f", "esc\\x1b[31m bell\\x07 del\\x7f"},
        {"lines\nand\ttabs", "lines\nand\ttabs"},
        {std::string_view("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableBytes(c.bytes), c.printable);
}

}  // namespace engine
