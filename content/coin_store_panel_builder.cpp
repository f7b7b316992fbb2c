/*
 * Builds the coin store's contents on its menu layer and wires its buttons to a Store component,
 * which it returns. The watch and back buttons call Store methods directly, while the offers
 * button carries a component of its own that handles the click.
 */
#include "content/coin_store_panel_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "frontend/store.h"
#include "frontend/watch_video_store_button_click.h"
#include "progress/data_container.h"

namespace game {

using engine::Transform;
using P = UiParts;
using M = MenuParts;

// The canvas and the coin store layer must both exist already; neither pointer is checked.
Store* CoinStorePanelBuilder::Build(const MenuLayers& layers) {
    // On the canvas, which is always shown, so the store is there before its panel opens.
    auto* store = layers.canvas->gameObject()->AddComponent<Store>();
    store->storePanel = layers.coinStore;

    Transform* at = layers.coinStore->transform();
    M::Title(at, "COIN STORE");
    M::CoinLabel(at, P::kTopRight, M::kCoinLabelPosition);
    engine::GameObject* pack = P::Element(at, "CoinPack", P::kCentre, {0, 60}, {900, 140});
    pack->AddComponent<engine::Image>()->color = M::kTileColour;
    Transform* row = pack->transform();
    P::Label(row, "Caption", "COIN PACK", P::kLeft, {30, 0}, {300, 60}, 30, engine::TextAnchor::MiddleLeft);
    // The amount comes from the shared constant, so the caption follows when the reward changes.
    P::Label(row, "Reward", std::to_string(Data_Container::kRewardedAdCoins) + " COINS FOR ONE VIDEO", P::kCentre,
             {40, 0}, {380, 60}, 28);
    P::ButtonTo(row, kWatchButton, "WATCH", P::kRight, {-20, 0}, {200, 90}, store, &Store::RewardCoinPack1);

    auto* more = P::Face<engine::Button>(at, kMoreOffersButton, "MORE FREE COINS", P::kCentre, {0, -120}, {420, 90});
    more->gameObject()->AddComponent<WatchVideoStoreButtonClick>();
    // Marked as the cancel button, so it also stands for leaving the panel.
    P::ButtonTo(at, kCloseButton, "BACK", P::kTopLeft, M::kBackButtonPosition, M::kBackButtonSize, store, &Store::CloseStore)->isCancel = true;
    return store;
}

}  // namespace game
