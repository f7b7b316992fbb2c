/*
 * Turns resource paths into files under one shared folder and leaves reading and caching to
 * TextureLibrary. SetFolder belongs before the first lookup: with an empty folder the joined path
 * stays relative.
 */
#include "core/assets/sprite_library.h"

#include "core/system/logger.h"
#include "core/assets/texture_library.h"

#include <mutex>
#include <string>

namespace engine {

namespace {

std::mutex folderMutex;
std::filesystem::path folder;

}  // namespace

void SpriteLibrary::SetFolder(std::filesystem::path newFolder) {
    std::lock_guard lock(folderMutex);
    folder = std::move(newFolder);
}

// Returns a copy, so the caller holds nothing that a later SetFolder could change.
std::filesystem::path SpriteLibrary::Folder() {
    std::lock_guard lock(folderMutex);
    return folder;
}

std::optional<std::filesystem::path> SpriteLibrary::FileOf(std::string_view resourcePath) {
    // Normalising comes first: "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b"
    // and is refused below.
    std::filesystem::path relative = std::filesystem::path(resourcePath).lexically_normal();
    // On Windows "C:x" is not absolute but has a root name, and joining it could discard the
    // folder.
    if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    if (!relative.has_extension()) relative += ".png";
    return Folder() / relative;
}

std::shared_ptr<Texture> SpriteLibrary::Load(std::string_view resourcePath) {
    const auto file = FileOf(resourcePath);
    if (!file) {
        Logger::Error("No picture for the resource path '" + std::string(resourcePath) +
                      "': it must name a file inside the game's data folder");
        return nullptr;
    }
    auto picture = TextureLibrary::Load(*file);
    if (!picture) Logger::Error("No picture for the resource path '" + std::string(resourcePath) + "' (" + file->string() + ")");
    return picture;
}

}  // namespace engine
