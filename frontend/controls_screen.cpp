/*
 * Runs the rebinding of controls as a small state machine held in `waiting_`: empty means idle,
 * set means the next key or gamepad press is the answer. The Bind methods fill it through Listen,
 * Update polls for the answer in later frames, and the Take methods end the wait before acting on
 * what came. A change is tried on a copy of the live bindings, and only an accepted copy reaches
 * Apply, which makes it live, redraws the rows and stores it. Other operations end a running wait
 * first, so keyboard focus is not left suspended.
 */
#include "frontend/controls_screen.h"

#include "core/flow/time.h"
#include "core/input/action_input.h"
#include "core/input/input.h"
#include "core/scene/engine.h"
#include "core/storage/settings.h"
#include "core/storage/settings_override_file.h"
#include "core/system/logger.h"
#include "core/ui/keyboard_focus.h"
#include "core/ui/panel_switch.h"
#include "core/ui/ui_palette.h"
#include "frontend/sound_manager.h"

#include <cstdio>

namespace game {

using engine::ActionInput;
using engine::InputAction;
using engine::InputBindings;
using engine::KeyCode;
using engine::PadControl;

namespace {

constexpr const char* kBindingsSetting = "controls.bindings";
constexpr const char* kPaletteSetting = "controls.palette";

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SuspendFocus(bool suspended) {
    if (auto* focus = engine::Engine::Current().GetSystem<engine::KeyboardFocus>()) focus->SetSuspended(suspended);
}

// Nothing when written; else the reason, which the caller shows.
std::optional<std::string> Store(const char* setting, const nlohmann::json& value) {
    return engine::SettingsOverrideFile::Write(engine::Engine::Current().settings().playerFile(), setting, value);
}

// `format` must hold exactly one %s. The caption is copied into a string because a string_view
// need not end in a zero; a line over 159 characters is cut.
std::string Prompt(const char* format, std::string_view caption) {
    char line[160];
    std::snprintf(line, sizeof line, format, std::string(caption).c_str());
    return line;
}

}  // namespace

void ControlsScreen::Start() {
    ShowBindings();
    ShowPalette();
    Say("Choose a key or gamepad control to change it", false);
}

// Hiding the screen in mid-wait must give the keyboard focus back, or it would stay suspended for
// the screens that follow.
void ControlsScreen::OnDisable() { StopListening(); }

// Splits the button's value into action and slot: 7 gives action 3, slot 1. Values outside the
// table are ignored, since both parts index `rows`.
void ControlsScreen::BindKey(int actionAndSlot) {
    if (actionAndSlot < 0 || actionAndSlot >= static_cast<int>(engine::kInputActionCount * InputBindings::kKeySlots)) return;
    const auto action = static_cast<InputAction>(actionAndSlot / 2);
    const auto slot = static_cast<size_t>(actionAndSlot % 2);
    Listen({action, slot, engine::Time::frameCount(), {}}, Prompt(kWaitingForKey, InputBindings::Caption(action)));
    // Set after Listen, because ending an earlier wait there redraws every caption and would wipe
    // the dots.
    SetText(rows[static_cast<size_t>(action)].keys[slot], "...");
}

void ControlsScreen::BindPad(int action) {
    if (action < 0 || action >= static_cast<int>(engine::kInputActionCount)) return;
    // No slot marks this as a wait for the gamepad; Update picks TakePad by it.
    Waiting waiting{static_cast<InputAction>(action), std::nullopt, engine::Time::frameCount(), {}};
    // Records which controls are already held, so a trigger resting past the threshold or the
    // button that pressed this one is not taken as the answer.
    for (size_t i = 0; i < waiting.padHeld.size(); ++i)
        waiting.padHeld[i] = ActionInput::Amount(static_cast<PadControl>(i)) > ActionInput::kPadHeldFrom;
    Listen(waiting, Prompt("Press a gamepad button, trigger or stick way for %s  (Escape: keep it)",
                           InputBindings::Caption(waiting.action)));
    SetText(rows[static_cast<size_t>(action)].pad, "...");
}

// `waiting` comes by value and is stored only after the old wait has ended, as StopListening
// clears `waiting_`.
void ControlsScreen::Listen(Waiting waiting, const std::string& prompt) {
    StopListening();  // another button's wait ends
    waiting_ = waiting;
    // While a wait runs, the next key is an answer and not a move among the buttons.
    SuspendFocus(true);
    Say(prompt, false);
    SoundManager::PlayButtonClick();
}

void ControlsScreen::StopListening() {
    // Does nothing when idle, so callers need not check; this also keeps focus and captions
    // untouched.
    if (!waiting_) return;
    waiting_.reset();
    SuspendFocus(false);
    ShowBindings();  // the waiting button's "..." goes
}

void ControlsScreen::Update() {
    // The frame that started the wait is skipped: its key press, such as the one that pressed the
    // button, would otherwise be read as the answer.
    if (!waiting_ || engine::Time::frameCount() <= waiting_->fromFrame) return;
    if (waiting_->slot) TakeKey();
    else TakePad();
}

void ControlsScreen::TakeKey() {
    KeyCode pressed = KeyCode::None;
    // Starts at 1 to pass over None and stops at the first hit, so of two keys going down in one
    // frame the one with the lower code wins.
    for (int k = 1; k < static_cast<int>(KeyCode::Count) && pressed == KeyCode::None; ++k)
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(k))) pressed = static_cast<KeyCode>(k);
    if (pressed == KeyCode::None) return;
    // Copied because StopListening empties `waiting_`, and the action and slot are still needed
    // below.
    const Waiting waiting = *waiting_;
    StopListening();
    if (pressed == KeyCode::Escape) {
        Say("Kept as it was", false);
        return;
    }
    // None is what an empty slot holds, so Backspace clears the slot through the same path as a
    // new key. Neither Escape nor Backspace can therefore be bound here.
    if (pressed == KeyCode::Backspace) pressed = KeyCode::None;
    // A copy: when SetKey reports a conflict, it is dropped and the live bindings stay as they
    // were.
    InputBindings bindings = ActionInput::Current().bindings();
    if (auto conflict = bindings.SetKey(waiting.action, *waiting.slot, pressed)) {
        Say(*conflict, true);
        return;
    }
    Apply(bindings, std::string(InputBindings::Caption(waiting.action)) + ": " + InputBindings::KeyCaption(pressed));
}

void ControlsScreen::TakePad() {
    // Escape on the keyboard is checked first, so a wait can be given up without a working
    // gamepad.
    if (engine::Input::GetKeyDown(KeyCode::Escape)) {
        StopListening();
        Say("Kept as it was", false);
        return;
    }
    // A reference, since `padHeld` has to carry over to the next frame. It is dead once
    // StopListening runs, hence the copy of the action below.
    Waiting& waiting = *waiting_;
    std::optional<PadControl> pressed;
    for (size_t i = 0; i < waiting.padHeld.size(); ++i) {
        const bool held = ActionInput::Amount(static_cast<PadControl>(i)) > ActionInput::kPadHeldFrom;
        // Only a change from released to held counts, and the first such control in enum order
        // wins. The loop still goes on to bring the other held states up to date.
        if (held && !waiting.padHeld[i] && !pressed) pressed = static_cast<PadControl>(i);
        waiting.padHeld[i] = held;  // a control held when asked counts once let go and pressed again
    }
    if (!pressed) return;
    const InputAction action = waiting.action;
    StopListening();
    InputBindings bindings = ActionInput::Current().bindings();
    if (auto conflict = bindings.SetPad(action, *pressed)) {
        Say(*conflict, true);
        return;
    }
    Apply(bindings, std::string(InputBindings::Caption(action)) + ": " + std::string(InputBindings::PadCaption(*pressed)));
}

void ControlsScreen::FlipToggle(int action) {
    if (action < 0 || action >= static_cast<int>(engine::kInputActionCount)) return;
    StopListening();
    const auto which = static_cast<InputAction>(action);
    InputBindings bindings = ActionInput::Current().bindings();
    const bool toggle = !bindings.Of(which).toggle;
    // An action that refuses the new mode is left alone, with no sound, message or write.
    if (!bindings.SetToggle(which, toggle)) return;
    SoundManager::PlayButtonClick();
    Apply(bindings, std::string(InputBindings::Caption(which)) + (toggle ? ": press once to start, again to stop"
                                                                         : ": held while pressed"));
}

void ControlsScreen::ResetToDefaults() {
    StopListening();
    SoundManager::PlayButtonClick();
    Apply(InputBindings::Defaults(), "Every control is back to its default");
}

void ControlsScreen::Apply(const InputBindings& bindings, const std::string& said) {
    // Must come before ShowBindings, which reads the captions from the live bindings and not from
    // the argument.
    ActionInput::Current().SetBindings(bindings);
    ShowBindings();
    // A failed write does not undo the change: it stays live, and the message gives the reason.
    if (auto problem = Store(kBindingsSetting, bindings.ToJson())) Say("Used for now, but not saved: " + *problem, true);
    else Say(said, false);
}

void ControlsScreen::ChoosePalette(int kind) {
    if (kind < 0 || kind >= static_cast<int>(engine::SignalPaletteKind::Count)) return;
    StopListening();
    const auto chosen = static_cast<engine::SignalPaletteKind>(kind);
    // Live before ShowPalette, which asks the current palette which marker to show. As with
    // bindings, a failed write leaves the choice in use.
    engine::SignalPalette::Current().SetKind(chosen);
    ShowPalette();
    SoundManager::PlayButtonClick();
    if (auto problem = Store(kPaletteSetting, std::string(engine::SignalPalette::StoredName(chosen))))
        Say("Used for now, but not saved: " + *problem, true);
    else Say("Colours: " + std::string(engine::SignalPalette::Caption(chosen)), false);
}

void ControlsScreen::Close() {
    StopListening();
    engine::PanelSwitch::Show(panel, false, "controlsPanel");
    SoundManager::PlayButtonClick();
}

void ControlsScreen::Say(const std::string& text, bool refused) {
    if (!message) return;
    message->text = text;
    message->color = refused ? engine::UiPalette::kDanger : engine::UiPalette::kTextMuted;
}

void ControlsScreen::ShowBindings() {
    // Read afresh from the live bindings, so a redraw also replaces a waiting button's dots with
    // its real caption.
    const InputBindings& bindings = ActionInput::Current().bindings();
    for (size_t i = 0; i < engine::kInputActionCount; ++i) {
        const InputBindings::Binding& binding = bindings.Of(static_cast<InputAction>(i));
        for (size_t s = 0; s < InputBindings::kKeySlots; ++s) SetText(rows[i].keys[s], InputBindings::KeyCaption(binding.keys[s]));
        SetText(rows[i].pad, std::string(InputBindings::PadCaption(binding.pad)));
        SetText(rows[i].toggle, binding.toggle ? "TOGGLE" : "HOLD");
    }
}

void ControlsScreen::ShowPalette() {
    const auto chosen = engine::SignalPalette::Current().kind();
    // Sets each marker, on or off, so the previous choice loses its mark in the same pass.
    for (size_t k = 0; k < paletteHover.size(); ++k)
        engine::PanelSwitch::Show(paletteHover[k], static_cast<size_t>(chosen) == k, "paletteHover");
}

}  // namespace game
