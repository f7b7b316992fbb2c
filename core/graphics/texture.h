#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Image data for materials and UI; content fills it, the renderer uploads it.
class Texture {
public:
    Texture() = default;
    Texture(std::string name_, int width_, int height_) : name(std::move(name_)), width(width_), height(height_) {}

    // A picture kept as its file (PNG, JPEG...) until its pixels are first needed: a downloaded
    // picture that is never shown costs its file's bytes, not its pixels. `width` and `height`
    // are its header's.
    static std::shared_ptr<Texture> FromFile(std::string name, int width, int height, std::vector<uint8_t> file);

    // Pixels of `picture` (rows from the top), put here rows from the bottom.
    void SetPixels(const Texture2D& picture);
    // Decodes a picture kept as its file into `pixels`, once; false when there is nothing to
    // show: no pixels, or a file that did not decode (logged, with the texture's name, the
    // first time) or does not match the size its header gave.
    bool EnsurePixels();
    // Pixels, or a file not yet found broken.
    bool HasPicture() const { return !pixels.empty() || !file_.empty(); }

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8 rows from the bottom; may stay empty for named textures
    // A picture that may be kept block-compressed on the graphics card (photos and artwork,
    // not pixel-exact lettering or masks); the renderer does so where the driver can.
    bool compress = false;

private:
    std::vector<uint8_t> file_;
};

}  // namespace engine
