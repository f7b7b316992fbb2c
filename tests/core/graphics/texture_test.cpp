/*
 * Checks that a texture made from a picture file keeps the encoded bytes and decodes them when its
 * pixels are first asked for. Small PNGs made in memory go through Texture::FromFile and
 * EnsurePixels, and the result is compared with a direct Texture2D decode. Broken files go the
 * same way and must leave one warning and no pixels.
 */
#include "core/graphics/texture.h"

#include <gtest/gtest.h>

#include "core/graphics/texture2d.h"
#include "core/system/logger.h"
#include "tests/support/png_writer.h"

namespace engine {
namespace {

// Each row of its own grey, so a picture upside down shows.
std::vector<uint8_t> Rows(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // The integer division gives the row: at width 3 a row is 12 bytes, so bytes 0 to 11 are 10
    // and bytes 12 to 23 are 50. Row 7 of a taller picture would be 290 and wraps to 34, still
    // unlike its neighbours.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(40 * (i / (static_cast<size_t>(width) * 4)) + 10);
    return rgba;
}

TEST(TextureTest, APictureKeptAsItsFileIsDecodedTheFirstTimeItsPixelsAreNeeded) {
    const std::vector<uint8_t> file = test::EncodePng(3, 4, Rows(3, 4));
    auto texture = Texture::FromFile("icon.png", 3, 4, file);
    EXPECT_TRUE(texture->pixels.empty());
    EXPECT_TRUE(texture->HasPicture());

    ASSERT_TRUE(texture->EnsurePixels());
    std::string error;
    const auto picture = Texture2D::Decode(file, &error);
    ASSERT_TRUE(picture) << error;
    Texture expected;
    expected.SetPixels(*picture);
    EXPECT_EQ(texture->pixels, expected.pixels);
    // Row 3, the last one encoded, is 130.
    EXPECT_EQ(texture->pixels[0], 10 + 3 * 40) << "the bottom row comes first";
    EXPECT_TRUE(texture->EnsurePixels());
}

TEST(TextureTest, AFileThatDoesNotDecodeIsLoggedOnceAndShowsNothing) {
    // Damage starts at byte 41, past the length and type of the chunk after the header, and spares
    // the 12 bytes of the end chunk.
    std::vector<uint8_t> damaged = test::EncodePng(8, 8, Rows(8, 8));
    // The header and the end stay whole; the compressed pixels (after the 33 bytes of the
    // signature and header chunk) do not.
    for (size_t i = 41; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5A;
    const struct {
        const char* name;
        std::shared_ptr<Texture> texture;
        const char* logged;
    } cases[] = {
        {"damaged pixels", Texture::FromFile("damaged.png", 8, 8, damaged), "Picture damaged.png not shown: Cannot decode texture"},
        {"another size than its header", Texture::FromFile("other.png", 9, 8, test::EncodePng(8, 8, Rows(8, 8))),
         "Picture other.png not shown: it decoded to 8x8, its header said 9x8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.texture->EnsurePixels());
        // The second call must fail from what the first one learned, without another warning.
        EXPECT_FALSE(c.texture->EnsurePixels());
        EXPECT_FALSE(c.texture->HasPicture());
        EXPECT_TRUE(c.texture->pixels.empty());
        size_t warnings = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Warning && line.text.find(c.logged) != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1u);
    }
}

}  // namespace
}  // namespace engine
