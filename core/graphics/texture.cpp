/*
 * Holds a picture as its undecoded file or as RGBA pixels, and goes from the first to the second
 * when EnsurePixels is called. That call has Texture2D decode the file, compares the size with the
 * one given to FromFile, and lets SetPixels store the rows. No lock guards the change, so calls on
 * one texture must not overlap.
 */
#include "core/graphics/texture.h"

#include "core/graphics/texture2d.h"
#include "core/system/logger.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::shared_ptr<Texture> Texture::FromFile(std::string name, int width, int height, std::vector<uint8_t> file) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->file_ = std::move(file);
    return texture;
}

void Texture::SetPixels(const Texture2D& picture) {
    width = picture.width();
    height = picture.height();
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    const uint8_t* source = picture.pixels().data();
    // With a height of 3, source rows 0, 1, 2 land in rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - y) * row], source + static_cast<size_t>(y) * row, row);
}

bool Texture::EnsurePixels() {
    if (!pixels.empty()) return true;
    if (file_.empty()) return false;
    // The file goes either way: decoded it is not needed, broken it is not tried again.
    const std::vector<uint8_t> file = std::move(file_);
    file_.clear();
    file_.shrink_to_fit();
    std::string error;
    // The longer side is the limit: an 800x600 header lets an 800x800 picture through here, and
    // the comparison below catches it.
    const auto picture = Texture2D::Decode(file, std::max(width, height), &error);
    if (!picture) {
        Logger::Warning("Picture " + name + " not shown: " + error);
        return false;
    }
    if (picture->width() != width || picture->height() != height) {
        Logger::Warning("Picture " + name + " not shown: it decoded to " + std::to_string(picture->width()) + "x" +
                        std::to_string(picture->height()) + ", its header said " + std::to_string(width) + "x" +
                        std::to_string(height));
        return false;
    }
    SetPixels(*picture);
    return true;
}

}  // namespace engine
