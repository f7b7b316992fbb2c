/*
 * Draws a picture over the viewport with its jagged edges softened. The constructor builds the
 * shader program and a vertex array, Draw sets the GL state and issues one triangle, and the
 * fragment shader does the rest for each pixel. It passes the centre colour through where contrast
 * is low and otherwise averages samples along the edge. Every step, the destructor included, needs
 * the GL context to be current.
 */
#include "render/edge_smoothing.h"

namespace render {

namespace {

// One triangle larger than the screen, its corners from the vertex number.
const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The brightness of the four diagonal neighbours gives the edge's direction; two pairs of
// samples along it give a narrow and a wide blend, and the wide one is kept unless it
// reaches past the neighbourhood's range (a second edge nearby).
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
uniform vec2 uTexel;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    // The neighbours are whole texels: fetched unfiltered, which the software renderer does
    // at a fraction of a filtered sample's cost.
    ivec2 last = textureSize(uPicture, 0) - 1;
    ivec2 texel = clamp(ivec2(vUv * vec2(last + 1)), ivec2(0), last);
    vec3 centre = texture(uPicture, vUv).rgb;
    float lumaNW = dot(texelFetch(uPicture, clamp(texel + ivec2(-1, 1), ivec2(0), last), 0).rgb, kLuma);
    float lumaNE = dot(texelFetch(uPicture, clamp(texel + ivec2(1, 1), ivec2(0), last), 0).rgb, kLuma);
    float lumaSW = dot(texelFetch(uPicture, clamp(texel + ivec2(-1, -1), ivec2(0), last), 0).rgb, kLuma);
    float lumaSE = dot(texelFetch(uPicture, clamp(texel + ivec2(1, -1), ivec2(0), last), 0).rgb, kLuma);
    float lumaM = dot(centre, kLuma);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.05, lumaMax * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 narrow = 0.5 * (texture(uPicture, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                         texture(uPicture, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = narrow * 0.5 + 0.25 * (texture(uPicture, vUv - dir * 0.5).rgb + texture(uPicture, vUv + dir * 0.5).rgb);
    float lumaWide = dot(wide, kLuma);
    fragColor = vec4(lumaWide < lumaMin || lumaWide > lumaMax ? narrow : wide, 1.0);
}
)";

}  // namespace

// The vertex array stays empty because the corners come from gl_VertexID, yet a core profile does
// not draw without one bound.
EdgeSmoothing::EdgeSmoothing() : program_(kVertex, kFragment, "edge smoothing") { glGenVertexArrays(1, &vao_); }

EdgeSmoothing::~EdgeSmoothing() { glDeleteVertexArrays(1, &vao_); }

// Both sizes must be above zero, as the shader steps by their inverse: 1280 by 720 gives 1/1280
// and 1/720. The texture must not also be attached to the framebuffer being drawn to.
void EdgeSmoothing::Draw(GLuint texture, int textureWidth, int textureHeight) {
    program_.Use();
    glUniform1i(program_.Uniform("uPicture"), 0);
    glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(textureWidth), 1.0f / static_cast<float>(textureHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Leftover depth values, the triangle's winding or the picture's alpha would otherwise decide
    // what reaches the screen.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the visible square lies inside
    // the triangle and vUv runs from 0 to 1 across it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Only depth writing and testing come back on; culling and blending stay off for whatever
    // draws next.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace render
