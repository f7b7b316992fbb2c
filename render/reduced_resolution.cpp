/*
 * Chooses between drawing the scene straight to the window and drawing it into an off-screen
 * target that is later put on the window. Begin decides for each frame and records the choice in
 * active_ and smooth_; Finish acts on them, so it must follow the Begin of the same frame. The
 * target is kept from frame to frame and rebuilt when its size changes.
 */
#include "render/reduced_resolution.h"

#include "core/system/logger.h"
#include "core/system/render_resolution.h"

#include <algorithm>
#include <cmath>

namespace render {

GLuint ReducedResolution::Begin(int windowWidth, int windowHeight, float scale, bool smoothEdges, int& width, int& height) {
    width = windowWidth;
    height = windowHeight;
    active_ = false;
    int wantedWidth = windowWidth, wantedHeight = windowHeight;
    // A fixed resolution wins, and the scale is then ignored.
    if (const auto size = engine::RenderResolution::current()) {
        wantedWidth = size->width;
        wantedHeight = size->height;
    } else if (scale > 0 && scale < 1) {
        // At scale 0.5 a width of 1366 becomes 683; the floor of 1 keeps a tiny window from
        // rounding to nothing.
        wantedWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) * scale)));
        wantedHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * scale)));
    }
    if (smoothEdges && !smoothing_) smoothing_ = std::make_unique<EdgeSmoothing>();
    smooth_ = smoothEdges && smoothing_->valid();
    if (wantedWidth == windowWidth && wantedHeight == windowHeight && !smooth_) {
        target_.reset();
        return 0;
    }
    if (!target_ || target_->width() != wantedWidth || target_->height() != wantedHeight) {
        target_ = std::make_unique<RenderTarget>(wantedWidth, wantedHeight);
        if (!target_->complete()) {
            engine::Logger::Error("The scene cannot be drawn at " + std::to_string(wantedWidth) + "x" +
                                  std::to_string(wantedHeight) + "; it is drawn at the window's size");
            return 0;
        }
    }
    // An incomplete target of the same size is kept, so the attempt and its error are not repeated
    // every frame.
    if (!target_->complete()) return 0;
    active_ = true;
    width = target_->width();
    height = target_->height();
    return target_->framebuffer();
}

void ReducedResolution::Finish(int windowWidth, int windowHeight) {
    if (!active_) return;
    // Blits and draws are clipped by the scissor rectangle, which the last camera leaves on.
    glDisable(GL_SCISSOR_TEST);
    if (smooth_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        smoothing_->Draw(target_->colorTexture(), target_->width(), target_->height());
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A whole number of window pixels to each of the picture's: each copied as it is, sharp
    // and cheaper than a filtered sample; any other ratio blends neighbours.
    const bool whole = windowWidth % target_->width() == 0 && windowHeight % target_->height() == 0;
    glBlitFramebuffer(0, 0, target_->width(), target_->height(), 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      whole ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace render
