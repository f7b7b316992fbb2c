/*
 * Owns the GL names of one off-screen framebuffer, whose size is fixed when it is constructed.
 */
#pragma once

#include <epoxy/gl.h>

namespace render {

// An off-screen colour + depth target a camera draws into (the minimap).
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    // A copy would delete the same GL names a second time.
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Ask before drawing: construction succeeds even when the framebuffer is unusable.
    bool complete() const { return complete_; }
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

}  // namespace render
