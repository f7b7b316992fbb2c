/*
 * Draws a row of white stars into a four-channel texture, with the shape held in the alpha. Row
 * takes a grid of sample points in each pixel and asks Inside about each one, and the share that
 * hits becomes the pixel's opacity. Inside tests against the corner list that Outline computes
 * once.
 */
#include "content/star_picture.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

constexpr int kPoints = 5;
constexpr float kOuter = 0.48f, kInner = 0.19f;  // of the square: the tips and the notches
constexpr int kSamples = 4;                        // per pixel and axis: smooth edges

struct Corner {
    float x, y;
};

// The outline, a tip and a notch in turn, the first tip straight up.
std::array<Corner, 2 * kPoints> Outline() {
    std::array<Corner, 2 * kPoints> corners{};
    for (int k = 0; k < 2 * kPoints; ++k) {
        // Corners are 36 degrees apart from 90 degrees on: k = 0 is the tip at (0.5, 0.98), k = 1
        // the notch at 126 degrees.
        const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / kPoints;
        const float radius = k % 2 == 0 ? kOuter : kInner;
        corners[static_cast<size_t>(k)] = {0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)};
    }
    return corners;
}

}  // namespace

bool StarPicture::Inside(float x, float y) {
    static const std::array<Corner, 2 * kPoints> corners = Outline();
    bool inside = false;  // even-odd: the star's outline does not cross itself
    // j trails k and starts at the last corner, which closes the outline.
    for (size_t k = 0, j = corners.size() - 1; k < corners.size(); j = k++) {
        const Corner a = corners[k], b = corners[j];
        // An edge counts only when exactly one end is above y. Level edges drop out, so the
        // division is never by zero, and a shared corner is not counted twice.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::shared_ptr<engine::Texture> StarPicture::Row(int count, int side) {
    auto picture = std::make_shared<engine::Texture>("stars" + std::to_string(count), count * side, side);
    picture->pixels.assign(static_cast<size_t>(picture->width) * static_cast<size_t>(side) * 4, 0);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < picture->width; ++column) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The remainder gives each star the same unit square: with side 64, column 70
                    // and sx 0 give 6.125 / 64.
                    const float x = (static_cast<float>(column % side) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(side);
                    const float y = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(side);
                    covered += Inside(x, y) ? 1 : 0;
                }
            // y points up, so row 0 holds the bottom of the star.
            uint8_t* pixel = &picture->pixels[(static_cast<size_t>(row) * static_cast<size_t>(picture->width) + static_cast<size_t>(column)) * 4];
            // Clear pixels are white too, so smoothing between pixels brings no dark rim.
            pixel[0] = pixel[1] = pixel[2] = 255;
            // Eight hits of sixteen give 127.
            pixel[3] = static_cast<uint8_t>(255 * covered / (kSamples * kSamples));
        }
    return picture;
}

}  // namespace game
