#pragma once

#include <optional>

namespace engine {

// The size the scene is rendered at when it is not the window's own (a low device tier
// renders fewer pixels and the picture is scaled up to the window). Empty: the window's size.
class RenderResolution {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Fails (logs, keeps the current one) for sizes that are not positive.
    static bool Set(int width, int height);
    static void Clear();
    static std::optional<Size> current();
};

}  // namespace engine
