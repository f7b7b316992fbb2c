#include "content/in_game_ads_builder.h"

#include "ads/next_ad_timer_ui_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "content/ui_parts.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"

#include <memory>

namespace game {

using engine::GameObject;
using P = UiParts;

namespace {

// The strip lies under the level's interface, so the pedals, the read-out and the door stay
// bright over it; the full-screen countdown and the black canvas cover everything but the ad.
constexpr int kStripSortingOrder = -1;
constexpr int kFullScreenSortingOrder = 500;
// Must stay above the full-screen countdown's order, or the countdown text would show over the
// black.
constexpr int kBlackSortingOrder = 600;

// Makes the given root a canvas and returns it, so callers can parent their widgets to it in the
// same expression.
GameObject& CanvasRoot(GameObject& root, int sortingOrder) {
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine::RectTransform::Ensure(&root);
    return root;
}

// Both countdown canvases use this label under the same name, so one lookup by name suits either.
// The text starts empty, and with raycasts off it does not catch presses.
engine::Text* CountdownLabel(engine::Transform* at, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size, int fontSize) {
    engine::Text* label = P::Label(at, InGameAdsBuilder::kCountdownLabel, "", anchor, position, size, fontSize);
    label->supportRichText = true;
    label->raycastTarget = false;
    return label;
}

// A dark band along the bottom, up to the door's foot; its two lines sit between the
// steering and the pedals, over the speed read-out. Presses pass through: the game goes on.
void Strip(GameObject& root) {
    GameObject* band = P::Element(CanvasRoot(root, kStripSortingOrder).transform(), InGameAdsBuilder::kCountdownStrip,
                                  P::kBottom, {0, 0}, {1280, 130});
    auto* image = band->AddComponent<engine::Image>();
    image->color = engine::Color{0, 0, 0, 0.75f};
    image->raycastTarget = false;
    CountdownLabel(band->transform(), P::kBottom, {0, 64}, {520, 66}, 26);
}

void FullScreen(GameObject& root) {
    // A named local because Panel takes the colour by pointer, and a temporary has no address to
    // pass.
    const engine::Color black = engine::Color::black();
    GameObject* screen = P::Panel(CanvasRoot(root, kFullScreenSortingOrder).transform(), "AdCountdownScreen", true, &black);
    CountdownLabel(screen->transform(), P::kCentre, {}, {1200, 110}, 48);
}

// The flag picks the template's name and its fill function together; the two choices must stay in
// step.
std::shared_ptr<const engine::ObjectTemplate> Countdown(bool fullScreen) {
    return std::make_shared<engine::ObjectTemplate>(
        engine::ObjectTemplate{fullScreen ? "CanvasBlackAdsCounterFullScreen" : "CanvasBlackAdsCounterScreenBottom",
                               fullScreen ? FullScreen : Strip});
}

std::shared_ptr<const engine::ObjectTemplate> Black() {
    // The lambda captures nothing, so the template can outlive this call without holding a
    // dangling reference.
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
    // Side by side without sharing a pixel, so neither reaches the other at a larger text size.
    P::Label(at, "Caption", "NEXT AD", P::kLeft, {10, 8}, {100, 30}, 20, engine::TextAnchor::MiddleLeft)->raycastTarget = false;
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
    periodic->doPauseTimeScale = engine::Engine::Current().settings().Read<bool>(kPauseSetting);
    periodic->canvasBlackAdsPrefab = Black();
    periodic->canvasBlackAds_CounterPrefab_ScreenBottom = Countdown(false);
    periodic->canvasBlackAds_CounterPrefab_FullScreen = Countdown(true);
    Timer(drivingPanel);
    return periodic;
}

}  // namespace game
