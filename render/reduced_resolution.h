#pragma once

#include "render/edge_smoothing.h"
#include "render/render_target.h"

#include <memory>

namespace render {

// The scene drawn into an off-screen target when its pixels are not the window's own: fewer
// of them (a low device tier's engine::RenderResolution, else the quality level's resolution
// scale), or its edges smoothed on the way to the window. Then stretched over the whole
// window; the UI is drawn afterwards at the window's own size, so its text stays sharp.
class ReducedResolution {
public:
    // The framebuffer the screen's cameras draw into now and its size; 0 and the window's
    // size when the scene goes straight to the window (or its target cannot be made).
    GLuint Begin(int windowWidth, int windowHeight, float scale, bool smoothEdges, int& width, int& height);
    // Stretches what was drawn over the window, when Begin gave a target.
    void Finish(int windowWidth, int windowHeight);

private:
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<EdgeSmoothing> smoothing_;
    bool active_ = false;
    bool smooth_ = false;
};

}  // namespace render
