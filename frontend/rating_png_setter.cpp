#include "frontend/rating_png_setter.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

namespace game {

void RatingPngSetter::OnEnable() {
    if (!ratingImage) {
        engine::Logger::Error("RatingPngSetter: the scene left ratingImage unset");
        return;
    }
    // Both ends included, as a player can see a full five stars.
    ratingImage->SetFillAmount(engine::Engine::Current().random().Range(kMinFill, kMaxFill));
}

}  // namespace game
