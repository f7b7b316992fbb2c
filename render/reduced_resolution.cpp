#include "render/reduced_resolution.h"

#include "core/logger.h"
#include "core/render_resolution.h"

namespace render {

GLuint ReducedResolution::Begin(int windowWidth, int windowHeight, int& width, int& height) {
    width = windowWidth;
    height = windowHeight;
    active_ = false;
    const auto size = engine::RenderResolution::current();
    if (!size || (size->width == windowWidth && size->height == windowHeight)) {
        target_.reset();
        return 0;
    }
    if (!target_ || target_->width() != size->width || target_->height() != size->height) {
        target_ = std::make_unique<RenderTarget>(size->width, size->height);
        if (!target_->complete()) {
            engine::Logger::Error("The scene cannot be drawn at " + std::to_string(size->width) + "x" +
                                  std::to_string(size->height) + "; it is drawn at the window's size");
            return 0;
        }
    }
    if (!target_->complete()) return 0;
    active_ = true;
    width = target_->width();
    height = target_->height();
    return target_->framebuffer();
}

void ReducedResolution::Finish(int windowWidth, int windowHeight) {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, target_->width(), target_->height(), 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace render
