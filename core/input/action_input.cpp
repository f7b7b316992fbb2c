/*
 * Turns the key and pad control bound to an action into down, held and up answers for the current
 * frame. Key questions go straight to Input, while pad edges come from comparing two arrays of
 * held flags, one for this frame and one for the frame before. BeforeFrame moves the flags on by
 * one step; the constructor and SetBindings set both arrays alike.
 */
#include "core/input/action_input.h"

#include "core/input/input.h"
#include "core/input/input_state.h"
#include "core/storage/settings.h"
#include "core/system/logger.h"

#include <algorithm>

namespace engine {

ActionInput& ActionInput::Current() { return Engine::Current().GetOrAddSystem<ActionInput>(); }

ActionInput::ActionInput() {
    Engine::Current().GetOrAddSystem<InputState>();  // its snapshot is what this reads
    std::string problems;
    bindings_ = InputBindings::FromJson(Engine::Current().settings().Read<nlohmann::json>("controls.bindings"), &problems);
    // FromJson ends each problem with a newline, so the last character is cut before logging.
    if (!problems.empty()) Logger::Warning("Settings: controls.bindings: " + problems.substr(0, problems.size() - 1));
    TakePadStates();
    padWasHeld_ = padHeld_;  // no press out of nothing on the first frame
}

void ActionInput::SetBindings(const InputBindings& bindings) {
    bindings_ = bindings;
    // Both arrays are retaken under the new bindings, so a control already pushed when it gets
    // bound gives no press.
    TakePadStates();
    padWasHeld_ = padHeld_;
}

bool ActionInput::KeyDown(InputAction action) const {
    const auto& keys = bindings_.Of(action).keys;
    return std::any_of(keys.begin(), keys.end(), [](KeyCode key) { return key != KeyCode::None && Input::GetKeyDown(key); });
}

bool ActionInput::KeyUp(InputAction action) const {
    const auto& keys = bindings_.Of(action).keys;
    return std::any_of(keys.begin(), keys.end(), [](KeyCode key) { return key != KeyCode::None && Input::GetKeyUp(key); });
}

bool ActionInput::KeyHeld(InputAction action) const {
    const auto& keys = bindings_.Of(action).keys;
    return std::any_of(keys.begin(), keys.end(), [](KeyCode key) { return key != KeyCode::None && Input::GetKey(key); });
}

float ActionInput::Amount(PadControl pad) {
    if (pad == PadControl::None || !Input::gamepadConnected()) return 0;
    const Vector2 stick = Input::GetGamepadStick(GamepadStick::Left);
    switch (pad) {
        case PadControl::LeftTrigger: return Input::GetGamepadTrigger(GamepadTrigger::Left);
        case PadControl::RightTrigger: return Input::GetGamepadTrigger(GamepadTrigger::Right);
        // Each way reads its own half of the stick: at x = -0.7 left gives 0.7 and right clamps to
        // 0.
        case PadControl::LeftStickLeft: return std::clamp(-stick.x, 0.0f, 1.0f);
        case PadControl::LeftStickRight: return std::clamp(stick.x, 0.0f, 1.0f);
        case PadControl::LeftStickUp: return std::clamp(stick.y, 0.0f, 1.0f);
        case PadControl::LeftStickDown: return std::clamp(-stick.y, 0.0f, 1.0f);
        // The cast holds because PadControl lists the buttons first, in GamepadButton's order.
        default: return Input::GetGamepadButton(static_cast<GamepadButton>(pad)) ? 1.0f : 0.0f;
    }
}

float ActionInput::PadAmount(InputAction action) const { return Amount(bindings_.Of(action).pad); }

bool ActionInput::PadDown(InputAction action) const {
    const auto i = static_cast<size_t>(action);
    return padHeld_[i] && !padWasHeld_[i];
}

bool ActionInput::PadUp(InputAction action) const {
    const auto i = static_cast<size_t>(action);
    return !padHeld_[i] && padWasHeld_[i];
}

void ActionInput::TakePadStates() {
    for (size_t i = 0; i < kInputActionCount; ++i)
        padHeld_[i] = Amount(bindings_.Of(static_cast<InputAction>(i)).pad) > kPadHeldFrom;
}

void ActionInput::BeforeFrame() {
    // The old flags must be saved before the retake, or no edge would show.
    padWasHeld_ = padHeld_;
    TakePadStates();
}

}  // namespace engine
