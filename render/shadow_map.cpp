/*
 * Allocates a square depth texture with its framebuffer, works out the matrix that draws the scene
 * from the sun, and prepares GL for that pass. Resize comes first: the matrix steps by the texel
 * size it set, and BeginDrawing binds the framebuffer it made. Size 0 means no map, which is also
 * the state after a failed allocation.
 */
#include "render/shadow_map.h"

#include "core/system/logger.h"
#include "core/math/quaternion.h"

#include <cmath>
#include <string>

namespace render {

using engine::Vector3;

namespace {
// How far above the covered square the light's view starts, and how deep it reaches:
// tall enough for buildings and trees between the sun and the ground.
constexpr float kLightHeight = 150.0f;
}  // namespace

ShadowMap::~ShadowMap() { Resize(0); }

void ShadowMap::Resize(int size) {
    // A failed attempt leaves size_ at 0, so asking for the same size again makes a new attempt.
    if (size == size_ && (size == 0 || framebuffer_)) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = size;
    if (size <= 0) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map everything is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 is the farthest there is, so under GL_LEQUAL a reference depth up to 1
    // passes there.
    const float far[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::Logger::Error("Shadow map " + std::to_string(size) + "x" + std::to_string(size) +
                              " is not complete: the sun casts no shadows");
        Resize(0);
    }
}

Matrix4 ShadowMap::LightViewProjection(const Vector3& lightDirection, const Vector3& centre, float reach) const {
    const Vector3 along = lightDirection.normalized();
    // Within about 8 degrees of vertical the world's up is nearly parallel to the light and fixes
    // no steady sideways axis, so forward stands in.
    const Vector3 up = std::fabs(along.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(along, up);
    // Snap the centre to the map's texel grid in the light's own axes.
    const float texel = reach / static_cast<float>(size_ > 0 ? size_ : 1);
    const engine::Quaternion toLight = rotation.Inverse();
    Vector3 local = toLight * centre;
    // With a reach of 64 and 1024 texels, a texel is 0.0625: x = 10.1 becomes 161 texels, or
    // 10.0625. z stays as it is, since moving along the light does not shift the map sideways.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vector3 snapped = rotation * local;
    const Vector3 eye = snapped - along * kLightHeight;
    return Matrix4::Orthographic(reach / 2, reach / 2, 1.0f, kLightHeight * 2) * Matrix4::View(eye, rotation);
}

void ShadowMap::BeginDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the scissor box and the depth mask, so a leftover of either could keep old
    // depths in the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace render
