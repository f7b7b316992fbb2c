/*
 * Builds the consent panel from AdUi pieces and turns the first press on either button into one
 * callback. Open lays out a backdrop, a card and the two buttons on a root canvas of its own; both
 * buttons end in Answer, which closes the panel and then hands over the choice.
 */
#include "platform/ads/consent_form.h"

#include "core/ui/button.h"
#include "core/scene/game_object.h"
#include "core/scene/object.h"
#include "platform/ads/ad_ui.h"

namespace platform {

ConsentForm* ConsentForm::Open(std::function<void(bool personalised)> answered) {
    // One above kOverlaySortingOrder, so 30011: the form covers a canvas at the overlay order and
    // stays below the debugger panel's 30012.
    engine::GameObject* root = AdUi::RootCanvas(kObjectName, AdUi::kOverlaySortingOrder + 1);
    engine::Transform* canvas = root->transform();
    AdUi::Backdrop(canvas, "ConsentBackdrop", engine::Color(0, 0, 0, 0.75f));
    engine::GameObject* card = AdUi::Element(canvas, "ConsentCard", {0.5f, 0.5f}, {}, {820, 420});
    AdUi::Backdrop(card->transform(), "ConsentCardFace", engine::Color(0.97f, 0.97f, 0.98f, 1));
    engine::Text* title = AdUi::Label(card->transform(), "ConsentTitle", "Your privacy", {0.5f, 1}, {0, -30}, {760, 60}, 36);
    title->color = engine::Color(0.1f, 0.1f, 0.15f, 1);
    engine::Text* body = AdUi::Label(card->transform(), "ConsentText",
                                     "We and our ad partners would like to use data about your device to show you "
                                     "ads that suit you. You can choose ads that are not personalised instead.",
                                     {0.5f, 0.5f}, {0, 20}, {740, 160}, 26);
    body->color = engine::Color(0.15f, 0.15f, 0.2f, 1);
    auto* form = root->AddComponent<ConsentForm>();
    form->answered_ = std::move(answered);
    AdUi::Button(card->transform(), kAcceptButton, "Personalised ads", {0.5f, 0}, {-200, 40}, {340, 70},
                 engine::Color(0.2f, 0.55f, 0.95f, 1))
        ->onClick.AddListener(form, &ConsentForm::Accept);
    AdUi::Button(card->transform(), kDeclineButton, "Non-personalised ads", {0.5f, 0}, {200, 40}, {340, 70},
                 engine::Color(0.55f, 0.6f, 0.68f, 1))
        ->onClick.AddListener(form, &ConsentForm::Decline);
    return form;
}

void ConsentForm::Answer(bool personalised) {
    // The first answer wins: a second press that arrives before the object is gone must not call
    // back again.
    if (done_) return;
    done_ = true;
    engine::Object::Destroy(gameObject());
    if (answered_) answered_(personalised);
}

}  // namespace platform
