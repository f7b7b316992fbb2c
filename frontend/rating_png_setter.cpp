#include "frontend/rating_png_setter.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <algorithm>
#include <cstdio>

namespace game {

void RatingPngSetter::OnEnable() {
    if (!ratingImage) {
        engine::Logger::Error("RatingPngSetter: the scene left ratingImage unset");
        return;
    }
    // Both ends included, as a player can see a full five stars.
    ratingImage->SetFillAmount(engine::Engine::Current().random().Range(kMinFill, kMaxFill));
    if (ratingText) ratingText->text = RatingOf(ratingImage->fillAmount());
}

std::string RatingPngSetter::RatingOf(float fill) {
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::clamp(fill, 0.0f, 1.0f) * 5));
    return text;
}

}  // namespace game
