#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

// Pixels read back from what was drawn: RGBA, rows top to bottom as on screen.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // x from the left, y from the top; the coordinates must be inside.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

// Reads back the frame being drawn (the back buffer of the current GL context, before
// Present) and writes it as a PNG.
class Screenshot {
public:
    static PixelImage Capture(int width, int height);
    // The whole screen (the engine's Screen size). Logs and returns false when the file
    // cannot be written.
    static bool Save(const std::filesystem::path& path);
    static bool Write(const std::filesystem::path& path, const PixelImage& image);
};

}  // namespace render
