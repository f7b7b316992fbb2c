#pragma once

#include <string>

namespace engine {

// The desktop's last short message, kept for a few seconds so the window can show it at the
// bottom of the screen (a phone shows its own). Main thread only.
class ShownToast {
public:
    static constexpr double kSeconds = 4;

    static void Show(std::string message);
    // The message while it is still up; empty once kSeconds have passed.
    static std::string Current();
    static void Clear();
};

}  // namespace engine
