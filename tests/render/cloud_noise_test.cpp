#include "render/cloud_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace render::test {
namespace {

// The sky repeats the picture across itself: its edges must meet as smoothly as its
// neighbouring texels do, or every repeat shows a seam.
TEST(CloudNoiseTest, ThePictureTilesWithoutSeamsAndVaries) {
    const std::vector<uint8_t> texels = CloudNoise::Texels();
    const int n = CloudNoise::kSize;
    ASSERT_EQ(texels.size(), static_cast<size_t>(n) * n);
    auto at = [&](int x, int y) { return static_cast<int>(texels[static_cast<size_t>(y) * n + x]); };
    int inside = 0, across = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 1; j < n; ++j) inside = std::max({inside, std::abs(at(j, i) - at(j - 1, i)), std::abs(at(i, j) - at(i, j - 1))});
        across = std::max({across, std::abs(at(0, i) - at(n - 1, i)), std::abs(at(i, 0) - at(i, n - 1))});
    }
    EXPECT_LE(across, inside);
    const auto [low, high] = std::minmax_element(texels.begin(), texels.end());
    EXPECT_GT(*high - *low, 150) << "too little contrast for clouds to form";
}

}  // namespace
}  // namespace render::test
