#pragma once

#include "core/ui/button.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/input/input_state.h"
#include "core/ui/keyboard_focus.h"
#include "core/input/key_code.h"

#include <string>

namespace engine::testing {

// A key tapped on a headless engine: down for a frame, then up for a frame, as a keyboard
// sends it. The keyboard focus is started first, as the window starts it.
inline void TapKey(Engine& engine, KeyCode key) {
    engine.GetOrAddSystem<KeyboardFocus>();
    InputState::Current().PressKey(key);
    engine.RunFrames(1);
    InputState::Current().ReleaseKey(key);
    engine.RunFrames(1);
}

// The object name of the button with the keyboard focus, or "nothing".
inline std::string FocusedButtonName() {
    Button* button = Engine::Current().GetOrAddSystem<KeyboardFocus>().focused();
    return button ? button->gameObject()->name() : "nothing";
}

}  // namespace engine::testing
