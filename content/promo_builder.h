#pragma once

#include "core/scene/transform.h"
#include "core/math/vector2.h"
#include "promo/custom_prmotional_list_no.h"

#include <string>
#include <vector>

namespace game {

class CustomCrossPromotionalReferenceContainer;
class CustomNativeAdAutoLoader;

// The cross-promotion as the scenes hold it. One canvas of its own, made with the start
// scene and kept across loads, carries the container, a feed reader and an image promotion
// per list, and the large "more games" panel with the image promotion over it. The menus
// and level panels add small rotating icons that open it. Addresses and offline links come
// from the "promo" settings.
class PromoBuilder {
public:
    static constexpr const char* kCanvas = "CrossPromotion";
    static constexpr int kSortingOrder = 40;  // over the menus and levels, under the ads
    // Names of the objects a player presses.
    static constexpr const char* kSmallIcon = "PromoIcon";
    static constexpr const char* kSmallClose = "PromoCloseButton";
    static constexpr const char* kLargePanel = "MoreGamesPanel";
    static constexpr const char* kLargeClose = "MoreGamesCloseButton";
    static constexpr const char* kPlayGame = "MoreGamesPlay";  // + the game's number, 1–5
    static constexpr const char* kImagePromotion = "ImagePromotion";  // + the list's number, 1–2
    static constexpr const char* kImageStore = "ImagePromotionPlayButton";
    static constexpr const char* kImageClose = "ImagePromotionCloseButton";

    // The container and everything it holds; made once, later calls find it.
    static CustomCrossPromotionalReferenceContainer* Ensure();
    // A small panel of `list` on `parent`: a 120-unit icon with its caption under it and its
    // close button at its corner, placed like any element.
    static CustomNativeAdAutoLoader* SmallPanel(engine::Transform* parent, CustomPrmotionalListNo list,
                                                engine::Vector2 anchor, engine::Vector2 position);
    // What the readers and image promotions hold, one line per list, for transcripts:
    // "cross-promotion list 1: 4 of 4 names, 5 of 5 icons, image promotion ready".
    static std::vector<std::string> Summary();
    // The gameplay promotion panel on `panel` (an overlay), shown with the overlay while the
    // remote switch is on.
    static void GameplayPanel(engine::Transform* panel, engine::Vector2 anchor, engine::Vector2 position);
};

}  // namespace game
