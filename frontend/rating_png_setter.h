#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <string>

namespace game {

// Fills a star-rating picture to a fresh random 83 to 100 per cent each time it is shown.
class RatingPngSetter : public engine::Behaviour {
public:
    engine::Ref<engine::Image> ratingImage;  // drawn with a fill amount
    engine::Ref<engine::Text> ratingText;    // optional: the rating the picture shows, as "4.6"

    static constexpr float kMinFill = 0.83f;
    static constexpr float kMaxFill = 1.0f;

    void OnEnable() override;

    // Out of five, to one decimal, as the filled share of five stars reads.
    static std::string RatingOf(float fill);
};

}  // namespace game
