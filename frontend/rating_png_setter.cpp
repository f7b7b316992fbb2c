#include "frontend/rating_png_setter.h"

#include "core/logger.h"

#include <cmath>
#include <random>

namespace game {

void RatingPngSetter::OnEnable() {
    if (!ratingImage) {
        engine::Logger::Error("RatingPngSetter: the scene left ratingImage unset");
        return;
    }
    static std::mt19937 generator{std::random_device{}()};
    // The top end included, as a player can see a full five stars.
    std::uniform_real_distribution<float> fill(kMinFill, std::nextafter(kMaxFill, 2.0f));
    ratingImage->SetFillAmount(fill(generator));
}

}  // namespace game
