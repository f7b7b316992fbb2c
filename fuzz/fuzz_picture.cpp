// A downloaded picture both ways it is taken: decoded at once with the header checked against
// the side limit of the promotion pictures first, then turned into the interface's texture;
// and as a promotion picture is, its header and end checked at download and its pixels
// decoded when it is first drawn.
#include "core/graphics/texture.h"
#include "core/graphics/texture2d.h"
#include "fuzz_input.h"
#include "promo/promo_download.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::vector<uint8_t> bytes(data, data + size);
    const int maxSide = game::PictureLimits{}.maxSide;
    std::string error;
    int width = 0, height = 0;
    if (engine::Texture2D::Inspect(bytes, maxSide, &width, &height, &error)) {
        if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) std::abort();
        const auto kept = engine::Texture::FromFile("fuzz", width, height, bytes);
        if (kept->EnsurePixels() && kept->pixels.size() != static_cast<size_t>(width) * height * 4) std::abort();
        if (!kept->pixels.empty() && !kept->HasPicture()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    error.clear();
    const auto picture = engine::Texture2D::Decode(bytes, maxSide, &error);
    if (!picture) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (picture->width() <= 0 || picture->height() <= 0 || picture->width() > maxSide || picture->height() > maxSide ||
        picture->pixels().size() != static_cast<size_t>(picture->width()) * picture->height() * 4)
        std::abort();
    const auto texture = game::PromoDownload::ToTexture(*picture, "fuzz");
    if (texture->pixels.size() != picture->pixels().size()) std::abort();
    return 0;
}
