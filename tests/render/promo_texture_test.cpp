// Promotion pictures live block-compressed on the graphics card and still look as sent.
#include "core/ui/canvas.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "core/graphics/texture2d.h"
#include "promo/promo_download.h"
#include "tests/render/xvfb_fixture.h"
#include "tests/support/png_writer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>

namespace render::test {
namespace {

constexpr int kSide = 64;

// Four flat quarters (red, green, blue, half-transparent yellow) under a soft left-to-right
// shade, as artwork is: what block compression must keep.
std::vector<uint8_t> Artwork() {
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int quarter = (y < kSide / 2 ? 0 : 2) + (x < kSide / 2 ? 0 : 1);
            static const uint8_t colours[4][4] = {{220, 40, 30, 255}, {30, 200, 60, 255}, {40, 60, 210, 255}, {230, 210, 40, 128}};
            const float shade = 0.75f + 0.25f * static_cast<float>(x) / (kSide - 1);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(colours[quarter][c] * shade));
            p[3] = colours[quarter][3];
        }
    return rgba;
}

TEST_F(WindowTest, APromotionPictureIsKeptCompressedAndDrawsAsItWasSent) {
    std::string error;
    const auto picture = engine::Texture2D::Decode(engine::test::EncodePng(kSide, kSide, Artwork()), &error);
    ASSERT_TRUE(picture) << error;
    const auto texture = game::PromoDownload::ToTexture(*picture, "promo/banner.png");
    auto* canvas = Make("canvas")->AddComponent<engine::Canvas>();
    auto* image = Make("banner", canvas->transform())->AddComponent<engine::RawImage>();
    image->texture = texture;
    engine::RectTransform::Ensure(image->gameObject())->Stretch();
    const PixelImage shown = Frame();

    ASSERT_TRUE(windowSystem().textures().compressionAvailable()) << "Mesa's llvmpipe offers S3TC";
    const GLuint id = windowSystem().textures().Get(texture);
    ASSERT_NE(id, 0u);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint compressed = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(compressed, GL_TRUE);
    EXPECT_EQ(format, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);

    // What the card holds, unpacked, against what was sent (rows from the bottom).
    std::vector<uint8_t> held(kSide * kSide * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, held.data());
    double total = 0;
    int worst = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        const int difference = std::abs(held[i] - texture->pixels[i]);
        total += difference;
        worst = std::max(worst, difference);
    }
    EXPECT_LT(total / static_cast<double>(held.size()), 4.0) << "mean difference per channel";
    EXPECT_LE(worst, 24) << "largest difference of one channel";

    // On screen, each quarter in its colour (the picture stretched over the window; y from the top).
    const uint8_t* sent = picture->pixels().data();
    for (const auto& [u, v] : {std::pair{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}) {
        const int px = static_cast<int>(u * kSide), py = static_cast<int>(v * kSide);
        const uint8_t* p = &sent[(static_cast<size_t>(py) * kSide + px) * 4];
        const float alpha = p[3] / 255.0f;  // over the black background
        const engine::Color expected{p[0] / 255.0f * alpha, p[1] / 255.0f * alpha, p[2] / 255.0f * alpha, 1};
        EXPECT_TRUE(LooksLike(shown, static_cast<int>(u * kWidth), static_cast<int>(v * kHeight), expected, 0.06f))
            << u << ", " << v;
    }

    // A texture not marked for compression stays plain.
    auto plain = std::make_shared<engine::Texture>(*texture);
    plain->compress = false;
    glBindTexture(GL_TEXTURE_2D, windowSystem().textures().Get(plain));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(compressed, GL_FALSE);
    EXPECT_EQ(format, GL_RGBA8);
}

}  // namespace
}  // namespace render::test
