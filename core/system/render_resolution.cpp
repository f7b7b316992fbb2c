/*
 * Keeps an optional size override in a system of the current engine. Set, Clear and current all
 * reach it through State(), which adds the system on first use, when it holds no size.
 */
#include "core/system/render_resolution.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <string>

namespace engine {

namespace {

struct RenderResolutionState : EngineSystem {
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    std::optional<RenderResolution::Size> size;
};

RenderResolutionState& State() { return Engine::Current().GetOrAddSystem<RenderResolutionState>(); }

}  // namespace

bool RenderResolution::Set(int width, int height) {
    if (width <= 0 || height <= 0) {
        Logger::Error("Render resolution " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
        return false;
    }
    // Reached only with both sides above zero, so a reader that finds a size can divide by it.
    State().size = Size{width, height};
    return true;
}

void RenderResolution::Clear() { State().size.reset(); }

std::optional<RenderResolution::Size> RenderResolution::current() { return State().size; }

}  // namespace engine
