/*
 * Turns key presses into taps on on-screen buttons. Each frame polls the keys first, and only when
 * a relevant one went down does it survey the screen, which lists the reachable buttons and
 * corrects the focus before anything acts on it. The focus is remembered between surveys, along
 * with a flag telling whether it was a makeshift choice. Moving, cancelling and pressing all work
 * from the one survey.
 */
#include "core/ui/keyboard_focus.h"

#include "core/ui/button.h"
#include "core/scene/component_registry.h"
#include "core/ui/event_system.h"
#include "core/ui/focus_geometry.h"
#include "core/scene/game_object.h"
#include "core/input/action_input.h"
#include "core/input/input.h"
#include "core/input/input_state.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_queries.h"

#include <algorithm>

namespace engine {

namespace {

struct DirectionKeys {
    KeyCode arrow, letter;
    Vector2 direction;
};
constexpr DirectionKeys kDirections[] = {
    {KeyCode::UpArrow, KeyCode::W, {0, 1}},
    {KeyCode::DownArrow, KeyCode::S, {0, -1}},
    {KeyCode::LeftArrow, KeyCode::A, {-1, 0}},
    {KeyCode::RightArrow, KeyCode::D, {1, 0}},
};

// Relies on the button having a RectTransform; Look lets in only controls that do.
Rect RectOf(const Button* button) { return button->GetComponent<RectTransform>()->GetWorldRect(); }

std::vector<Rect> RectsOf(const std::vector<Button*>& buttons) {
    std::vector<Rect> rects;
    for (const Button* button : buttons) rects.push_back(RectOf(button));
    return rects;
}

}  // namespace

KeyboardFocus::KeyboardFocus() {
    // There from the start, so its turn (before this one) snapshots the first frame read here.
    Engine::Current().GetOrAddSystem<InputState>();
    ActionInput::Current();
}

KeyboardFocus::Reach KeyboardFocus::Look() {
    Reach reach;
    // Fetched once and shared by the hit test of every control in this survey.
    const std::vector<Graphic*> targets = EventSystem::Current().RaycastTargets();
    auto reachable = [&](Selectable* control) {
        const RectTransform* layout = control->GetComponent<RectTransform>();
        if (!layout || !control->IsInteractable()) return false;
        const Rect rect = layout->GetWorldRect();
        return rect.width > 0 && rect.height > 0 && EventSystem::HandlerAmong(targets, rect.center()) == control;
    };
    ComponentRegistry<Selectable>::ForEachInHierarchy([&](Selectable* control) {
        if (!reachable(control)) return;
        if (control->DrivenByDirectionKeys()) reach.driving = true;
        if (auto* button = dynamic_cast<Button*>(control); button && !button->pointerOnly) reach.buttons.push_back(button);
    });
    // While driving, the focus is chosen afresh on each survey and is null when no button is
    // marked. A null focus is never found in the list, so the next survey without a driving
    // control picks a new one.
    if (reach.driving) {
        focus_ = FirstMarked(reach.buttons, [](const Button& b) { return b.takesReturnWhileDriving; });
    } else if (std::find(reach.buttons.begin(), reach.buttons.end(), focus_.get()) == reach.buttons.end()) {
        Button* safe = FirstMarked(reach.buttons, [](const Button& b) { return b.startsFocused; });
        focus_ = safe ? safe : FirstMarked(reach.buttons, [](const Button&) { return true; });
        stopGap_ = !safe;
    } else if (stopGap_) {
        // The screen's main action came into reach after it opened (its buttons popping in):
        // it takes the focus, unless the player has moved it meanwhile.
        if (Button* safe = FirstMarked(reach.buttons, [](const Button& b) { return b.startsFocused; })) {
            focus_ = safe;
            stopGap_ = false;
        }
    }
    reach.focus = focus_.get();
    return reach;
}

// The index from First counts within picked, not within buttons, and an empty list never reaches
// it.
Button* KeyboardFocus::FirstMarked(const std::vector<Button*>& buttons, bool (*marked)(const Button&)) {
    std::vector<Button*> picked;
    for (Button* button : buttons)
        if (marked(*button)) picked.push_back(button);
    return picked.empty() ? nullptr : picked[FocusGeometry::First(RectsOf(picked))];
}

Button* KeyboardFocus::focused() { return Look().focus; }

void KeyboardFocus::Move(const Reach& reach, Vector2 direction) {
    const auto at = std::find(reach.buttons.begin(), reach.buttons.end(), reach.focus);
    // Without a focus there is no starting point, so the move is dropped.
    if (at == reach.buttons.end()) return;
    const size_t next = FocusGeometry::Neighbour(RectsOf(reach.buttons), static_cast<size_t>(at - reach.buttons.begin()), direction);
    if (next != FocusGeometry::kNone) {
        focus_ = reach.buttons[next];
        stopGap_ = false;
    }
}

void KeyboardFocus::PressCancel(const Reach& reach) {
    if (Button* cancel = FirstMarked(reach.buttons, [](const Button& b) { return b.isCancel; })) UiQueries::Press(cancel);
}

void KeyboardFocus::BeforeFrame() {
    if (suspended_) return;  // a key is being bound: it goes to that alone
    const bool submit = Input::GetKeyDown(KeyCode::Return), cancel = ActionInput::Current().Down(InputAction::Pause);
    const DirectionKeys* move = nullptr;
    // The last matching row wins: Up and Right going down in the same frame move right.
    for (const DirectionKeys& keys : kDirections)
        if (Input::GetKeyDown(keys.arrow) || Input::GetKeyDown(keys.letter)) move = &keys;
    if (!submit && !cancel && !move) return;  // looking round the screen costs a walk over it

    const Reach reach = Look();
    // Cancel outranks the other keys of the same frame, and ends the work here even when no button
    // is marked isCancel.
    if (cancel) {
        PressCancel(reach);
        return;
    }
    if (reach.driving) {
        if (submit && reach.focus) UiQueries::Press(reach.focus);  // the door at a stop
        return;
    }
    // A direction beats Return in the same frame, so Return does not press the button the focus is
    // about to leave.
    if (move) Move(reach, move->direction);
    else if (reach.focus) UiQueries::Press(reach.focus);
}

}  // namespace engine
