#include "app/keyboard_hands.h"

#include "core/ui/button.h"
#include "core/scene/engine.h"
#include "core/ui/keyboard_focus.h"
#include "core/ui/rect_transform.h"
#include "core/flow/time.h"
#include "core/ui/ui_queries.h"

#include <cmath>

namespace game {

using engine::KeyCode;

KeyboardHands::KeyboardHands(KeySender sendKey) : sendKey_(std::move(sendKey)) {}

bool KeyboardHands::Tapping() {
    if (tapped_ == KeyCode::None) return false;
    if (engine::Time::frameCount() == tappedFrame_) return true;
    sendKey_(tapped_, false);
    tapped_ = KeyCode::None;
    return false;
}

void KeyboardHands::Tap(KeyCode key) {
    sendKey_(key, true);
    tapped_ = key;
    tappedFrame_ = engine::Time::frameCount();
}

bool KeyboardHands::Press(std::string_view buttonObject) {
    if (Tapping() || !engine::UiQueries::CanPress(buttonObject)) return false;
    engine::Button* target = engine::UiQueries::FindButton(buttonObject);
    engine::Button* focused = engine::Engine::Current().GetOrAddSystem<engine::KeyboardFocus>().focused();
    if (!target || !focused) return false;
    if (focused == target) {
        Tap(KeyCode::Return);
        return true;
    }
    // The focus goes to the nearest button that way: step along the longer axis to the target.
    const auto* from = focused->GetComponent<engine::RectTransform>();
    const auto* to = target->GetComponent<engine::RectTransform>();
    if (!from || !to) return false;
    const engine::Vector2 way = to->GetWorldRect().center() - from->GetWorldRect().center();
    if (std::abs(way.x) > std::abs(way.y)) Tap(way.x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    else Tap(way.y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);  // world rects grow upwards
    return false;
}

void KeyboardHands::Set(KeyCode key, bool& held, bool down) {
    if (held == down) return;
    sendKey_(key, down);
    held = down;
}

void KeyboardHands::Hold(Pedals pedals) {
    Tapping();
    Set(KeyCode::UpArrow, held_.race, pedals.race);
    Set(KeyCode::DownArrow, held_.brake, pedals.brake);
    Set(KeyCode::LeftArrow, held_.left, pedals.left);
    Set(KeyCode::RightArrow, held_.right, pedals.right);
}

void KeyboardHands::ChangeGear() {
    // A tap of another key still down from this frame is let go at once: the gear change
    // must not wait, the autopilot backs out on it.
    if (Tapping()) sendKey_(tapped_, false);
    Tap(KeyCode::Space);
}

}  // namespace game
