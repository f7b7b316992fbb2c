#pragma once

#include "core/scene/engine.h"

#include <filesystem>
#include <functional>

namespace engine {

// Saving what the window shows. The window installs the capture; without a window there
// is nothing to capture and a request says so.
class ScreenCapture : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    using Capture = std::function<void(const std::filesystem::path& file)>;

    static void Install(Capture capture);
    // Asks for the next drawn frame to be saved as a PNG; false without a window.
    static bool Request(const std::filesystem::path& file);

private:
    Capture capture_;
};

}  // namespace engine
