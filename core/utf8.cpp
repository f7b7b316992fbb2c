/*
 * Copies well-formed UTF-8 and replaces the rest in one pass. Each lead byte sets how many
 * continuation bytes must follow and the range of the first. The scan then resumes after the bytes
 * it accepted.
 */
#include "core/utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string SanitizeUtf8(std::string_view bytes, bool* wasValid) {
    std::string out;
    out.reserve(bytes.size());
    bool valid = true;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // The second byte's range also rules out overlong forms, surrogates and > U+10FFFF.
        int continuation = 0;
        // E0 80: 0x80 is below the 0xA0 floor, so E0 is replaced alone.
        uint8_t low = 0x80, high = 0xBF;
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
            if (next < low || next > high) break;
            // Only the second byte has a narrowed range.
            low = 0x80;
            high = 0xBF;
            ++end;
            ++seen;
        }
        // A continuation of 0 here means the lead byte itself was invalid.
        if (continuation > 0 && seen == continuation) {
            out.append(bytes.substr(i, end - i));
        } else {
            out.append(kReplacement);
            valid = false;
        }
        // The byte that broke a sequence is read again: E2 82 41 gives U+FFFD, then "A".
        i = end;
    }
    if (wasValid) *wasValid = valid;
    return out;
}

}  // namespace engine
