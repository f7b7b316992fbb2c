#pragma once

#include "core/graphics/texture.h"
#include "render/render_target.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace render {

// GL textures for the engine's textures, uploaded once and dropped when the texture goes,
// plus the named off-screen targets cameras draw into. Shared by the scene and the UI.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 for a missing texture or one without pixels (a texture still loading by name). With a
    // minification filter the texture is given it, the GL call made only when it changes
    // (a filter set on every draw costs the driver a revalidation each time).
    GLuint Get(const std::shared_ptr<engine::Texture>& texture, GLint minFilter = 0);
    // The target of that name, (re)made at that size.
    RenderTarget* Target(const std::string& name, int width, int height);
    // The colour texture of a target drawn earlier; 0 when there is none.
    GLuint TargetTexture(const std::string& name) const;
    // Frees the textures whose engine texture is gone; once a frame.
    void Prune();
    size_t uploadCount() const { return uploads_; }
    // Whether textures marked `compress` go up as DXT5 (GL_EXT_texture_compression_s3tc,
    // compressed by the driver); else they go up as plain RGBA. Asked once.
    bool compressionAvailable();

private:
    GLuint Uploaded(const std::shared_ptr<engine::Texture>& texture);

    struct Entry {
        std::weak_ptr<engine::Texture> source;
        GLuint id = 0;
        int width = 0;
        int height = 0;
        size_t bytes = 0;
        GLint minFilter = 0;
    };
    std::map<const engine::Texture*, Entry> textures_;
    std::map<std::string, std::unique_ptr<RenderTarget>, std::less<>> targets_;
    size_t uploads_ = 0;
    int compression_ = -1;  // not asked yet
};

}  // namespace render
