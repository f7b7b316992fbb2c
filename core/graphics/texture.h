#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Image data for materials and UI; content fills it, the renderer uploads it.
class Texture {
public:
    Texture() = default;
    Texture(std::string name_, int width_, int height_) : name(std::move(name_)), width(width_), height(height_) {}

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8 rows from the bottom; may stay empty for named textures
    // A picture that may be kept block-compressed on the graphics card (photos and artwork,
    // not pixel-exact lettering or masks); the renderer does so where the driver can.
    bool compress = false;
};

}  // namespace engine
