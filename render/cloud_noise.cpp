#include "render/cloud_noise.h"

#include <cmath>

namespace render {

namespace {

// A corner's value in 0..1 from its cell coordinates, taken round the period so the
// picture's edges meet.
float Corner(int x, int y) {
    const auto ux = static_cast<uint32_t>((x % CloudNoise::kCells + CloudNoise::kCells) % CloudNoise::kCells);
    const auto uy = static_cast<uint32_t>((y % CloudNoise::kCells + CloudNoise::kCells) % CloudNoise::kCells);
    uint32_t h = ux * 374761393u + uy * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float Ease(float f) { return f * f * (3.0f - 2.0f * f); }

}  // namespace

std::vector<uint8_t> CloudNoise::Texels() {
    std::vector<uint8_t> texels(static_cast<size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int cx = x / kTexelsPerCell, cy = y / kTexelsPerCell;
            // Texel centres, so a bilinear fetch between two texels stays on the curve.
            const float fx = Ease((static_cast<float>(x % kTexelsPerCell) + 0.5f) / kTexelsPerCell);
            const float fy = Ease((static_cast<float>(y % kTexelsPerCell) + 0.5f) / kTexelsPerCell);
            const float bottom = Corner(cx, cy) + (Corner(cx + 1, cy) - Corner(cx, cy)) * fx;
            const float top = Corner(cx, cy + 1) + (Corner(cx + 1, cy + 1) - Corner(cx, cy + 1)) * fx;
            const float value = bottom + (top - bottom) * fy;
            texels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = static_cast<uint8_t>(std::lround(value * 255.0f));
        }
    }
    return texels;
}

}  // namespace render
