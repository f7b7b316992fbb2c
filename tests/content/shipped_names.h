#pragma once

#include <string>
#include <vector>

namespace game::testing {

// "prefix1" ... "prefixN": the names the shipped levels and environments go by.
inline std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k));
    return names;
}

}  // namespace game::testing
