#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/math/color.h"

namespace engine {

// An image in memory: rows top to bottom, four bytes (R, G, B, A) per pixel.
class Texture2D {
public:
    // PNG, JPEG, BMP, TGA and GIF (first frame).
    // Returns null and sets `error` (when given) on failure; the caller logs it with
    // whatever names the source (a path, a URL).
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string* error);
    // As Decode, refusing a picture whose header claims more than `maxSide` pixels a side
    // (0: the decoder's own limit) before any pixel is decoded.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, int maxSide, std::string* error);
    // The checks Decode makes before decoding (what the picture is, its size within
    // `maxSide`), and that the file is whole (a PNG's end chunk, a JPEG's end marker), without
    // decoding a pixel: a picture that passes may still hold damaged pixels.
    static bool Inspect(const std::vector<uint8_t>& bytes, int maxSide, int* width, int* height, std::string* error);
    // The largest side any decoded picture may have.
    static constexpr int kMaxDimension = 16384;
    // Logs a warning with the path on failure.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& path, std::string* error);
    // A texture filled with one colour; null for a non-positive or oversized size.
    static std::shared_ptr<Texture2D> Create(int width, int height, Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // (0, 0) is the top-left pixel; the coordinates must be inside the texture.
    Color GetPixel(int x, int y) const;

private:
    Texture2D(int width, int height, std::vector<uint8_t> pixels);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
