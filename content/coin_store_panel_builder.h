#pragma once

#include "content/menu_layers.h"

namespace game {

class Store;

// The coin store the garage opens: the coin pack for one video, and the way on to the
// watch-video store's offers.
class CoinStorePanelBuilder {
public:
    static constexpr const char* kWatchButton = "CoinPackWatchButton";
    static constexpr const char* kMoreOffersButton = "CoinStoreMoreOffersButton";
    static constexpr const char* kCloseButton = "CoinStoreCloseButton";

    static Store* Build(const MenuLayers& layers);
};

}  // namespace game
