/*
 * Fills the store layer with two offers and ties them to one WatchVideoStore, which lives on that
 * same layer. The component is added first because the rows, the back button and the dialog all
 * need it, as a click target or as the holder of a label or panel pointer. Both watch buttons
 * share one click handler and differ in the reward identifier they pass.
 */
#include "content/store_panel_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "frontend/watch_video_store.h"
#include "progress/data_container.h"

namespace game {

using engine::Transform;
using P = UiParts;
using M = MenuParts;

namespace {

// One offer across the panel: what it asks, what it pays, its watch button.
Transform* Offer(Transform* panel, const char* name, const char* caption, float y, WatchVideoStore* store, int adId) {
    engine::GameObject* row = P::Element(panel, name, P::kCentre, {0, y}, {900, 120});
    row->AddComponent<engine::Image>()->color = M::kTileColour;
    Transform* at = row->transform();
    P::Label(at, "Caption", caption, P::kLeft, {30, 0}, {300, 60}, 30, engine::TextAnchor::MiddleLeft);
    M::ButtonWith(at, StorePanelBuilder::WatchButtonName(adId), "WATCH", P::kRight, {-20, 0}, {200, 80}, store,
                  &WatchVideoStore::WatchVideoBtnClicked, adId);
    return at;
}

void NoConnection(Transform* store, WatchVideoStore* watch) {
    const engine::Color dim = M::kDimColour;
    engine::GameObject* panel = P::Panel(store, "NoConnectionPanel", false, &dim);
    Transform* box = M::DialogBox(*panel, "NO CONNECTION", "Connect to the internet to watch a video.");
    M::PanelButton(box, StorePanelBuilder::kNoConnectionOkButton, "OK", P::kBottom, {0, 40}, {240, 80}, panel, false)->isCancel = true;
    // The dialog starts inactive, so the store needs this pointer to bring it up.
    watch->erroPanel = panel;
}

}  // namespace

WatchVideoStore* StorePanelBuilder::Build(const MenuLayers& layers) {
    auto* store = layers.store->AddComponent<WatchVideoStore>();
    store->storeInnerPanel = layers.store;
    // The pack is entry 0 in these lists and in the three label lists below, so the five have to
    // stay in step.
    store->numberOfvideo = {kPackVideos};
    store->watchVideoReward = {kPackCoins};

    Transform* at = layers.store->transform();
    M::Title(at, "FREE COINS");
    M::CoinLabel(at, P::kTopRight, M::kCoinLabelPosition);
    // Rows are 120 high and centred 80 above and below the middle, which leaves a gap of 40
    // between them.
    Transform* pack = Offer(at, "CoinPack", "COIN PACK", 80, store, 0);
    store->watchedVideosCountText = {P::Label(pack, "Watched", "0", P::kCentre, {-110, 0}, {60, 60}, 34)};
    P::Label(pack, "Of", "/", P::kCentre, {-60, 0}, {40, 60}, 34);
    store->TotalWatchVideoText = {P::Label(pack, "Needed", "", P::kCentre, {-10, 0}, {60, 60}, 34)};
    store->rewardTextWatchVideo = {P::Label(pack, "Reward", "", P::kCentre, {130, 0}, {180, 60}, 30)};
    Transform* single = Offer(at, "SingleVideo", "ONE VIDEO", -80, store, 1);
    P::Label(single, "Reward", std::to_string(Data_Container::kRewardedAdCoins) + WatchVideoStore::kCoinsSuffix,
             P::kCentre, {130, 0}, {180, 60}, 30);
    P::ButtonTo(at, kCloseButton, "BACK", P::kTopLeft, M::kBackButtonPosition, M::kBackButtonSize, store, &WatchVideoStore::BackButtonClick)->isCancel = true;
    NoConnection(at, store);
    return store;
}

}  // namespace game
