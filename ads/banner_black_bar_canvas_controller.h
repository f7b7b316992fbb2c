#pragma once

#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"

namespace game {

// Lays out the black bars behind the direct network's banners, once, when the banner
// backdrop canvas is first made: one bar per banner view, the banner's height plus 5.
class BannerBlackBarCanvasController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> rightImage;  // behind the first (or only) banner
    engine::Ref<engine::Image> leftImage;   // behind the second banner

    static constexpr float kDualBarWidth = 925;
    static constexpr float kExtraHeight = 5;
    static constexpr float kSingleExtraWidth = 30;

    void Start() override;

private:
    static void Place(engine::Image& image, float anchorX, float width, float height);
};

}  // namespace game
