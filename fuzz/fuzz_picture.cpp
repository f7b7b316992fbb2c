// A downloaded picture as the request's decoder worker takes it: the header checked against
// the side limit of the promotion pictures before any pixel is decoded, then turned into
// the interface's texture.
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
