#pragma once

#include <string>
#include <string_view>

namespace engine {

// Returns `bytes` as valid UTF-8: each ill-formed sequence (overlong forms, surrogates,
// code points past U+10FFFF, truncated sequences, stray continuation bytes) becomes one
// U+FFFD per maximal invalid subpart, the way browsers decode text. `wasValid`, when
// given, tells whether nothing had to be replaced.
std::string SanitizeUtf8(std::string_view bytes, bool* wasValid = nullptr);

// `bytes` (a file path, a key, anything from outside) as text that is safe in a log line or
// a JSON document and still tells the bytes apart: valid UTF-8 stays as it is, every byte of
// an ill-formed sequence and every control character but newline and tab becomes "\xNN".
std::string PrintableBytes(std::string_view bytes);

}  // namespace engine
