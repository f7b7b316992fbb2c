#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"

namespace game {

// Fills a star-rating picture to a fresh random 83 to 100 per cent each time it is shown.
class RatingPngSetter : public engine::Behaviour {
public:
    engine::Ref<engine::Image> ratingImage;  // drawn with a fill amount

    static constexpr float kMinFill = 0.83f;
    static constexpr float kMaxFill = 1.0f;

    void OnEnable() override;
};

}  // namespace game
