#pragma once

#include "core/scene/game_object.h"

#include <string>

namespace game {

class RateUsPannelHandler;

// The five-star rating prompt, opened from the main panel's rating badge.
class RatingPanelBuilder {
public:
    static constexpr const char* kSubmitButton = "RatingSubmitButton";
    static constexpr const char* kNotNowButton = "RatingNotNowButton";
    static constexpr int kStars = 5;
    static std::string StarButton(int starNo) { return "RatingStar" + std::to_string(starNo); }  // 1 to 5

    static RateUsPannelHandler* Build(engine::GameObject& layer);
};

}  // namespace game
