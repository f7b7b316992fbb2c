/*
 * Builds the ready-made pieces that menu screens are put together from, on top of the shared
 * UiParts helpers. The functions keep no state between calls: each adds objects under the parent
 * it is given or dresses one that exists, and where it returns something, that is the piece a
 * caller goes on to change, such as a bar's fill or a dialog's box. Offsets are measured from the
 * anchor passed along, so negative y runs down from a top anchor.
 */
#include "content/menu_parts.h"

#include "core/ui/rect_transform.h"
#include "widgets/text_gradient.h"
#include "frontend/panel_toggle.h"
#include "progress/coins_updater.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;

engine::Button* MenuParts::PanelButton(Transform* parent, std::string name, std::string caption, Vector2 anchor,
                                       Vector2 position, Vector2 size, GameObject* panel, bool open) {
    auto* button = P::Face<engine::Button>(parent, std::move(name), std::move(caption), anchor, position, size);
    auto* toggle = button->gameObject()->AddComponent<PanelToggle>();
    toggle->panel = panel;
    // The toggle sits on the button's own object, not on the panel it switches, and `open` settles
    // once, here, which of its two methods a press calls.
    button->onClick.AddListener(toggle, open ? &PanelToggle::Open : &PanelToggle::Close);
    return button;
}

void MenuParts::Gradient(engine::Text& heading, std::array<uint8_t, 4> top, std::array<uint8_t, 4> bottom) {
    auto* gradient = heading.gameObject()->AddComponent<TextGradient>();
    gradient->StartColor = top;
    gradient->EndColor = bottom;
}

engine::Text* MenuParts::Title(Transform* panel, std::string text) {
    // Below the top banners' bar (55 high).
    return P::Label(panel, "Title", std::move(text), P::kTop, {0, -58}, {900, 70}, 46);
}

engine::Text* MenuParts::DisplayTitle(Transform* panel, std::string text) {
    // Right of the promotion and its X beside the left column, under the top banners' bar,
    // and no wider than the room left of the bus, so a larger text size reaches neither.
    constexpr Vector2 kPosition{90, -56}, kSize{500, 84};
    // A thin dark edge all round, and a deeper shadow down and to the right.
    constexpr Vector2 kUnder[] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}, {5, -6}};
    // The dark copies go in before the coloured title, as later children are drawn over earlier
    // ones. `text` is copied on each pass and moved only afterwards, when the title takes it.
    for (const Vector2& offset : kUnder) {
        engine::Text* under = P::Label(panel, "TitleShadow", text, P::kTop, {kPosition.x + offset.x, kPosition.y + offset.y},
                                       kSize, kDisplayTitleSize);
        under->bold = true;
        under->color = engine::UiPalette::kShadow;
    }
    engine::Text* title = P::Label(panel, "Title", std::move(text), P::kTop, kPosition, kSize, kDisplayTitleSize);
    title->bold = true;
    Gradient(*title, kTitleTop, kTitleBottom);
    // Level with the lettering's middle: 56 + 84 / 2 and 72 + 52 / 2 both come to 98 below the
    // top.
    P::Icon(panel, "TitleBus", engine::Icon::kBus, "", P::kTop, {372, -72}, {52, 52}, engine::UiPalette::kAccent);
    return title;
}

Transform* MenuParts::DialogBox(GameObject& layer, std::string title, std::string message, Vector2 size) {
    GameObject* box = P::Element(layer.transform(), "Box", P::kCentre, {}, size);
    box->AddComponent<engine::Image>()->color = kBoxColour;
    Transform* at = box->transform();
    P::Label(at, "Title", std::move(title), P::kTop, {0, -30}, {size.x - 40, 60}, 40);
    // In the default 760 by 420 box the message is 680 by 200 and ends 140 above the foot, which
    // leaves room for buttons. A box must be taller than 220, or no height remains.
    P::Label(at, "Message", std::move(message), P::kCentre, {0, 30}, {size.x - 80, size.y - 220}, 28);
    return at;
}

CoinsUpdater* MenuParts::CoinLabel(Transform* parent, Vector2 anchor, Vector2 position) {
    // The coin sits at `position` (a right-hand corner), the count left of it.
    constexpr float kCoin = 42, kGap = 10;
    // Lowered by 4 so that the 42 high coin is centred on the 50 high count beside it.
    P::CoinIcon(parent, anchor, {position.x, position.y - 4}, kCoin);
    const Vector2 beside{position.x - kCoin - kGap, position.y};
    engine::Text* label = P::Label(parent, "Coins", "0", anchor, beside, {300, 50}, 32, engine::TextAnchor::MiddleRight);
    label->gameObject()->SetActive(false);  // it shows the balance when it wakes, with its texts set
    auto* updater = label->gameObject()->AddComponent<CoinsUpdater>();
    updater->coinsText = label;
    updater->leftExtensionText = "COINS  ";
    label->gameObject()->SetActive(true);
    return updater;
}

engine::Image* MenuParts::Bar(Transform* parent, std::string name, std::string caption, Vector2 anchor,
                              Vector2 position, Vector2 size) {
    GameObject* back = P::Element(parent, std::move(name), anchor, position, size);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->color = kBarBackColour;
    backImage->raycastTarget = false;
    // Hangs outside the bar: 200 wide from -220, it ends 20 short of the bar's left edge.
    P::Label(back->transform(), "Caption", std::move(caption), P::kLeft, {-220, 0}, {200, size.y + 10}, 24,
             engine::TextAnchor::MiddleRight);
    return P::Bar(back->transform(), "Fill", P::kLeft, {}, size, kBarColour);
}

GameObject* MenuParts::Highlight(engine::Button& button) {
    // Read once, so size the button before calling this; a later resize leaves the strip at its
    // old width.
    const Vector2 size = engine::RectTransform::Ensure(button.gameObject())->sizeDelta;
    GameObject* strip = P::Element(button.transform(), "Selected", P::kBottom, {0, -14}, {size.x, 8});
    auto* image = strip->AddComponent<engine::Image>();
    image->color = kHighlightColour;
    image->raycastTarget = false;
    strip->SetActive(false);
    return strip;
}

}  // namespace game
