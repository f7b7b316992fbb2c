#pragma once

#include "core/graphics/texture.h"
#include "core/graphics/texture2d.h"

#include <filesystem>
#include <memory>

namespace engine {

// Pictures read once per file (PNG and what else Texture2D decodes) as material textures,
// shared by every material that shows them. Scene preparation loads them on its worker; a
// file that fails is logged once and stays null. Safe on any thread.
class TextureLibrary {
public:
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
    // A decoded picture as a texture: the same pixels, rows turned to run from the bottom.
    static std::shared_ptr<Texture> FromPicture(const Texture2D& picture, std::string name);
};

}  // namespace engine
