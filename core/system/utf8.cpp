/*
 * Splits a byte string in one pass into ASCII bytes, well-formed multi-byte sequences and
 * ill-formed pieces. Rewrite does the decoding and copies the well-formed sequences itself.
 * SanitizeUtf8 and PrintableBytes differ only in the callbacks they give it for the other two
 * kinds.
 */
#include "core/system/utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Writes four characters, high digit first: byte 0x1F becomes \x1f.
void AppendHex(std::string& out, uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// Copies `bytes`, handing each ASCII byte to `ascii` and each maximal invalid subpart to
// `invalid`; well-formed multi-byte sequences are copied as they are.
template <class Ascii, class Invalid>
std::string Rewrite(std::string_view bytes, bool* wasValid, Ascii ascii, Invalid invalid) {
    std::string out;
    out.reserve(bytes.size());
    bool valid = true;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ascii(out, lead);
            ++i;
            continue;
        }
        // The second byte's range also rules out overlong forms, surrogates and > U+10FFFF.
        int continuation = 0;
        uint8_t low = 0x80, high = 0xBF;
        // Stray bytes 0x80 to 0xBF and the leads 0xC0, 0xC1 and 0xF5 to 0xFF match no branch.
        // Their continuation count stays 0, so they are reported as invalid one byte at a time.
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        size_t end = i + 1;
        int seen = 0;
        while (seen < continuation && end < bytes.size()) {
            const auto next = static_cast<uint8_t>(bytes[end]);
            // The byte that does not fit is left for the next round, since it may start something
            // valid: E2 82 41 gives the invalid piece E2 82 and then a plain A.
            if (next < low || next > high) break;
            // Only the second byte has a narrowed range; later ones may be anything from 0x80 to
            // 0xBF.
            low = 0x80;
            high = 0xBF;
            ++end;
            ++seen;
        }
        if (continuation > 0 && seen == continuation) {
            out.append(bytes.substr(i, end - i));
        } else {
            invalid(out, bytes.substr(i, end - i));
            valid = false;
        }
        i = end;
    }
    if (wasValid) *wasValid = valid;
    return out;
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes, bool* wasValid) {
    return Rewrite(
        bytes, wasValid, [](std::string& out, uint8_t c) { out.push_back(static_cast<char>(c)); },
        [](std::string& out, std::string_view) { out.append(kReplacement); });
}

std::string PrintableBytes(std::string_view bytes) {
    return Rewrite(
        bytes, nullptr,
        [](std::string& out, uint8_t c) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) AppendHex(out, c);
            else out.push_back(static_cast<char>(c));
        },
        [](std::string& out, std::string_view subpart) {
            // Escapes each byte by itself, so the piece E2 82 comes out as \xe2\x82.
            for (char c : subpart) AppendHex(out, static_cast<uint8_t>(c));
        });
}

}  // namespace engine
