#include "content/rating_panel_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/ui/image.h"
#include "core/ui/ui_palette.h"
#include "frontend/rate_us_pannel_handler.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using P = UiParts;
using M = MenuParts;

namespace {

// A star button: the outline of a star, and over it the lit star, a hidden child the handler
// shows. The face itself is clear, so the stars are what the player sees (the focus ring
// still goes round the one Return would choose).
GameObject* Star(Transform* box, RateUsPannelHandler* handler, int starNo) {
    const float x = 120 * (static_cast<float>(starNo) - 3);
    auto* button = M::ButtonWith(box, RatingPanelBuilder::StarButton(starNo), "", P::kCentre, {x, -10}, {100, 100},
                                 handler, &RateUsPannelHandler::StarClicked, starNo);
    button->GetComponent<engine::Image>()->color = engine::UiPalette::kTouchArea;
    P::Icon(button->transform(), "Outline", engine::Icon::kStarOutline, "*", P::kCentre, {}, {90, 90}, engine::UiPalette::kUnlit);
    engine::Icon* lit = P::Icon(button->transform(), "Lit", engine::Icon::kStar, "*", P::kCentre, {}, {90, 90},
                                engine::UiPalette::kAccent);
    lit->gameObject()->SetActive(false);
    return lit->gameObject();
}

}  // namespace

RateUsPannelHandler* RatingPanelBuilder::Build(GameObject& layer) {
    auto* handler = layer.AddComponent<RateUsPannelHandler>();
    Transform* box = M::DialogBox(layer, "RATE US", "", {800, 460});
    P::Label(box, "Question", "How do you like the game?", P::kTop, {0, -100}, {700, 50}, 30);
    for (int star = 1; star <= kStars; ++star) handler->stars.push_back(Star(box, handler, star));
    handler->rateUsButton = P::ButtonTo(box, kSubmitButton, "RATE", P::kBottom, {-140, 40}, {240, 80}, handler,
                                        &RateUsPannelHandler::RateUsButtonClicked)->gameObject();
    engine::Button* notNow = P::ButtonTo(box, kNotNowButton, "NOT NOW", P::kBottom, {140, 40}, {240, 80}, handler,
                                         &RateUsPannelHandler::NotNowButtonClicked);
    notNow->isCancel = true;
    handler->notNowButton = notNow->gameObject();
    GameObject* thanks = P::Element(box, "ThanksWindow", P::kCentre, {}, {800, 460});
    thanks->AddComponent<engine::Image>()->color = M::kBoxColour;
    P::Label(thanks->transform(), "Message", "Thank you for rating us!", P::kCentre, {}, {700, 80}, 36);
    thanks->SetActive(false);
    handler->thanksToRateUsWindow = thanks;
    return handler;
}

}  // namespace game
