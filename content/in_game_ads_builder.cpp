#include "content/in_game_ads_builder.h"

#include "ads/next_ad_timer_ui_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "content/ui_parts.h"
#include "core/canvas.h"
#include "core/engine.h"
#include "core/game_object.h"
#include "core/image.h"
#include "core/rect_transform.h"

#include <memory>

namespace game {

using engine::GameObject;
using P = UiParts;

namespace {

// Above the level's panels, below the ad that follows.
constexpr int kCountdownSortingOrder = 500;
constexpr int kBlackSortingOrder = 600;

GameObject& CanvasRoot(GameObject& root, int sortingOrder) {
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine::RectTransform::Ensure(&root);
    return root;
}

std::shared_ptr<const engine::ObjectTemplate> Countdown(bool fullScreen) {
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{
        fullScreen ? "CanvasBlackAdsCounterFullScreen" : "CanvasBlackAdsCounterScreenBottom", [fullScreen](GameObject& root) {
            engine::Transform* at = CanvasRoot(root, kCountdownSortingOrder).transform();
            const engine::Color black = engine::Color::black();
            const engine::Color strip{0, 0, 0, 0.8f};
            engine::Transform* area =
                fullScreen ? P::Panel(at, "AdCountdownScreen", true, &black)->transform()
                           : [&] {
                                 GameObject* bar = P::Element(at, InGameAdsBuilder::kCountdownStrip, P::kBottom, {0, 0}, {1280, 120});
                                 auto* image = bar->AddComponent<engine::Image>();
                                 image->color = strip;
                                 image->raycastTarget = false;  // the game goes on: presses pass
                                 return bar->transform();
                             }();
            engine::Text* label = P::Label(area, InGameAdsBuilder::kCountdownLabel, "", P::kCentre, {}, {1200, 110},
                                           fullScreen ? 48 : 32);
            label->supportRichText = true;
            label->raycastTarget = false;
        }});
}

std::shared_ptr<const engine::ObjectTemplate> Black() {
    return std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate{"CanvasBlackAds", [](GameObject& root) {
        const engine::Color black = engine::Color::black();
        P::Panel(CanvasRoot(root, kBlackSortingOrder).transform(), "Black", true, &black);
    }});
}

void Timer(engine::Transform* drivingPanel) {
    GameObject* panel = P::Element(drivingPanel, InGameAdsBuilder::kTimerPanel, P::kTopRight, {-20, -315}, {220, 50});
    panel->SetActive(false);  // shown while in-game ads are on
    auto* back = panel->AddComponent<engine::Image>();
    back->color = P::kPanelColour;
    back->raycastTarget = false;
    engine::Transform* at = panel->transform();
    P::Label(at, "Caption", "NEXT AD", P::kLeft, {10, 8}, {110, 30}, 20, engine::TextAnchor::MiddleLeft)->raycastTarget = false;
    engine::Text* seconds = P::Label(at, "Seconds", "", P::kRight, {-10, 8}, {100, 30}, 22, engine::TextAnchor::MiddleRight);
    seconds->raycastTarget = false;
    engine::Image* bar = P::Bar(at, "Filler", P::kBottom, {0, 6}, {200, 10}, engine::Color{0.95f, 0.62f, 0.10f, 1});
    auto* timer = drivingPanel->gameObject()->AddComponent<NextAdTimerUIController>();
    timer->adTimerPanel = panel;
    timer->fillerBar = bar;
    timer->secondsValueText = seconds;
}

}  // namespace

ShowAdsPeriodicallyGamePlay* InGameAdsBuilder::Build(engine::Transform* drivingPanel) {
    auto* periodic = GameObject::Create("ShowAdsPeriodicallyGamePlay")->AddComponent<ShowAdsPeriodicallyGamePlay>();
    periodic->doPauseTimeScale = engine::Engine::Current().settings().Get(kPauseSetting, false);
    periodic->canvasBlackAdsPrefab = Black();
    periodic->canvasBlackAds_CounterPrefab_ScreenBottom = Countdown(false);
    periodic->canvasBlackAds_CounterPrefab_FullScreen = Countdown(true);
    Timer(drivingPanel);
    return periodic;
}

}  // namespace game
