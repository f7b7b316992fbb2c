#pragma once

#include "core/graphics/texture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Pictures by resource path ("textures/grass", "remote/promo/icons/game1.png"): a file
// under the game's data folder, ".png" when the path names none. A path that leaves the
// folder (absolute, or with "..") names nothing. Each file is read once (TextureLibrary).
class SpriteLibrary {
public:
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    // The file a resource path names; nothing for an empty path or one leaving the folder.
    static std::optional<std::filesystem::path> FileOf(std::string_view resourcePath);
    // The picture, or null (logged) when the path names none or the file does not load.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
};

}  // namespace engine
