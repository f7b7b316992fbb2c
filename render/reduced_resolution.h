#pragma once

#include "render/render_target.h"

#include <memory>

namespace render {

// The scene drawn at engine::RenderResolution (a low device tier's fewer pixels) into an
// off-screen target, then stretched over the whole window; the UI is drawn afterwards at the
// window's own size, so its text stays sharp.
class ReducedResolution {
public:
    // The framebuffer the screen's cameras draw into now and its size; 0 and the window's
    // size when no reduced resolution is asked for (or its target cannot be made).
    GLuint Begin(int windowWidth, int windowHeight, int& width, int& height);
    // Stretches what was drawn over the window, when Begin gave a target.
    void Finish(int windowWidth, int windowHeight);

private:
    std::unique_ptr<RenderTarget> target_;
    bool active_ = false;
};

}  // namespace render
