#pragma once

#include <string>

namespace game {

// The game's own page in the system store, opened by the rate buttons.
class StorePage {
public:
    static inline const std::string kPrefix = "market://details?id=";

    static std::string Url();  // the prefix followed by the package identifier
    static bool Open();        // false (logged by the platform) when the link was refused
};

}  // namespace game
