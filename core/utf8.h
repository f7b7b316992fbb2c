#pragma once

#include <string>
#include <string_view>

namespace engine {

// Returns `bytes` as valid UTF-8: each ill-formed sequence (overlong forms, surrogates,
// code points past U+10FFFF, truncated sequences, stray continuation bytes) becomes one
// U+FFFD per maximal invalid subpart, the way browsers decode text. `wasValid`, when
// given, tells whether nothing had to be replaced.
std::string SanitizeUtf8(std::string_view bytes, bool* wasValid = nullptr);

}  // namespace engine
