/*
 * Decodes picture files into textures and keeps each result, null included, for the rest of the
 * process. One lock covers lookup, decoding and storing, so threads asking for the same file share
 * one texture.
 */
#include "core/assets/texture_library.h"

#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<Texture> TextureLibrary::FromPicture(const Texture2D& picture, std::string name) {
    auto texture = std::make_shared<Texture>(std::move(name), picture.width(), picture.height());
    texture->SetPixels(picture);
    return texture;
}

std::shared_ptr<Texture> TextureLibrary::Load(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Texture>> textures;
    // The key is the path's text, so two spellings that normalise differently are read separately.
    const std::string key = path.lexically_normal().string();
    std::lock_guard lock(mutex);
    auto found = textures.find(key);
    if (found != textures.end()) return found->second;
    std::string error;
    // Stays null when decoding fails, and is stored that way.
    std::shared_ptr<Texture> texture;
    // A file that does not load is logged by the reader.
    if (auto picture = Texture2D::LoadFromFile(path, &error)) texture = FromPicture(*picture, path.stem().string());
    textures.emplace(key, texture);
    return texture;
}

}  // namespace engine
