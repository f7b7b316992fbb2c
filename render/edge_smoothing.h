#pragma once

#include "render/gl_program.h"

namespace render {

// Post-process anti-aliasing: copies a picture to the bound framebuffer's viewport, blending
// across the edges it finds by their contrast in brightness, along each edge's own direction.
// One full-screen pass of nine fetches a pixel: on a software renderer far cheaper than
// multisampling, which multiplies the depth, colour and resolve work.
class EdgeSmoothing {
public:
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    bool valid() const { return program_.valid(); }
    // Draws `texture` (of that size) over the whole viewport.
    void Draw(GLuint texture, int textureWidth, int textureHeight);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace render
