#pragma once

#include "core/math/vector3.h"
#include "render/gl_program.h"
#include "render/matrix4.h"

#include <epoxy/gl.h>

namespace render {

// The sun's one shadow map: a depth texture seen from the light, covering a square of the
// world round a point the camera looks at. Sampled with the driver's depth comparison and
// linear filtering, so each look-up is a four-texel soft edge at the price of one.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Remakes the depth texture at size x size texels; 0 frees it (no shadows).
    void Resize(int size);
    int size() const { return size_; }
    bool ready() const { return framebuffer_ != 0; }

    // The light's view and projection of a square `reach` metres across centred on
    // `centre`, stepped in whole texels so the edges of shadows stand still as the camera
    // moves. Light travels along `lightDirection`.
    Matrix4 LightViewProjection(const engine::Vector3& lightDirection, const engine::Vector3& centre, float reach) const;
    // Binds the map for drawing depth into it and clears it.
    void BeginDrawing();
    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int size_ = 0;
};

}  // namespace render
