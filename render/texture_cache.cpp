#include "render/texture_cache.h"

#include "core/system/logger.h"

namespace render {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
}

GLuint TextureCache::Get(const std::shared_ptr<engine::Texture>& texture, GLint minFilter) {
    const GLuint id = Uploaded(texture);
    if (!id || !minFilter) return id;
    // Uploaded has returned an id, so the entry exists and this look-up doesn't add one. A fresh
    // upload resets the filter to trilinear, which makes the comparison below apply the caller's
    // filter again.
    Entry& entry = textures_[texture.get()];
    if (entry.minFilter != minFilter) {
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        entry.minFilter = minFilter;
    }
    return id;
}

GLuint TextureCache::Uploaded(const std::shared_ptr<engine::Texture>& texture) {
    // A picture kept as its file is decoded here, the first time it is drawn.
    if (!texture || texture->width <= 0 || texture->height <= 0 || !texture->EnsurePixels()) return 0;
    size_t bytes = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
    if (texture->pixels.size() != bytes) {
        if (!texture->pixels.empty())
            engine::Logger::Warning("Texture '" + texture->name + "' has " + std::to_string(texture->pixels.size()) +
                                    " bytes for " + std::to_string(texture->width) + "x" + std::to_string(texture->height));
        return 0;
    }
    Entry& entry = textures_[texture.get()];
    // The same address can come back for a new texture after the old one went.
    bool stale = entry.source.expired() || entry.source.lock() != texture;
    if (entry.id && !stale && entry.width == texture->width && entry.height == texture->height && entry.bytes == bytes)
        return entry.id;
    if (!entry.id) glGenTextures(1, &entry.id);
    entry.source = texture;
    entry.width = texture->width;
    entry.height = texture->height;
    entry.bytes = bytes;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // DXT5 keeps a quarter of RGBA's memory and a full alpha channel; the driver packs the
    // blocks as the picture goes up. Its blocks are 4 x 4 pixels: other sizes stay plain.
    const bool compressed =
        texture->compress && texture->width % 4 == 0 && texture->height % 4 == 0 && compressionAvailable();
    // Rows come from the bottom, as GL expects, so v = 0 is the bottom of the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, compressed ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_RGBA8, texture->width,
                 texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    entry.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    ++uploads_;
    return entry.id;
}

bool TextureCache::compressionAvailable() {
    if (compression_ < 0) {
        compression_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") ? 1 : 0;
        engine::Logger::Info(compression_ ? "Pictures are kept DXT5-compressed on the graphics card"
                                          : "The driver offers no S3TC compression: pictures are kept as plain RGBA");
    }
    return compression_ == 1;
}

RenderTarget* TextureCache::Target(const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Logger::Error("Render texture '" + name + "' has no size");
        return nullptr;
    }
    // A new size destroys the old target, so a pointer from an earlier call must not be kept. An
    // incomplete target stays in the map but is handed out as null.
    auto& target = targets_[name];
    if (!target || target->width() != width || target->height() != height)
        target = std::make_unique<RenderTarget>(width, height);
    return target->complete() ? target.get() : nullptr;
}

GLuint TextureCache::TargetTexture(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() || !it->second->complete() ? 0 : it->second->colorTexture();
}

void TextureCache::Prune() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
