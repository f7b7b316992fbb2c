/*
 * Fits bar images to the direct network's banners. Start settles this once: a bar is placed if its
 * banner exists at that moment and hidden otherwise, so a banner requested later gets no bar. With
 * a single centred banner, the right image serves as its bar.
 */
#include "ads/banner_black_bar_canvas_controller.h"

#include "ads/admob_ads_controller.h"
#include "ads/show_ads_controller.h"
#include "core/scene/game_object.h"
#include "core/ui/rect_transform.h"
#include "core/system/screen.h"

namespace game {

void BannerBlackBarCanvasController::Place(engine::Image& image, float anchorX, float width, float height) {
    image.gameObject()->SetActive(true);
    auto* rect = engine::RectTransform::Ensure(image.gameObject());
    image.transform()->SetLocalPosition({});
    // Equal anchors make sizeDelta the bar's real size, and a pivot at the same point makes it
    // grow from the top edge: anchorX 1 hangs it from the right corner, 0.5 centres it.
    rect->SetAnchors({anchorX, 1}, {anchorX, 1});
    rect->pivot = {anchorX, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {width, height};
}

void BannerBlackBarCanvasController::Start() {
    ShowAdsController* facade = ShowAdsController::Instance();
    AdmobAdsController* direct = AdmobAdsController::Instance();
    auto hide = [](engine::Ref<engine::Image>& image) {
        if (image) image->gameObject()->SetActive(false);
    };
    if (!facade || !rightImage || !leftImage) return;
    if (facade->bannerCountType == BannerCountType::DualBanner) {
        if (direct && direct->HasBannerView(1)) {
            Place(*rightImage, 1, kDualBarWidth, direct->BannerHeightPixels(1) + kExtraHeight);
        } else {
            hide(rightImage);
        }
        if (direct && direct->HasBannerView(2)) {
            Place(*leftImage, 0, kDualBarWidth, direct->BannerHeightPixels(2) + kExtraHeight);
        } else {
            hide(leftImage);
        }
        return;
    }
    hide(leftImage);
    // A mediated banner gets no bar here; ApplovinAdsController gives its single banner a black
    // background itself.
    if (!facade->doShowMediatedBanner && direct && direct->HasBannerView(1)) {
        const float width = kSingleExtraWidth + direct->screenPercentage / 100 * static_cast<float>(engine::Screen::width());
        Place(*rightImage, 0.5f, width, direct->BannerHeightPixels(1) + kExtraHeight);
    } else {
        hide(rightImage);
    }
}

}  // namespace game
