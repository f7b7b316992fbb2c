#pragma once

#include "core/input/key_code.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the player does while driving, each bound to keys and a gamepad control.
enum class InputAction {
    Accelerate, Brake, SteerLeft, SteerRight,  // held, or toggled on and off
    ChangeGear, Camera, Doors, GameSpeed, Pause,
    Count
};
inline constexpr size_t kInputActionCount = static_cast<size_t>(InputAction::Count);

// A gamepad's control that can stand for an action: its buttons in GamepadButton's order,
// then the triggers and the left stick's four ways.
enum class PadControl {
    South, East, West, North, LeftShoulder, RightShoulder, Back, Start, LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftTrigger, RightTrigger, LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    None,
};

// The keys and pad control of every action, with the rule that one key or control does one
// thing: a key is in at most one slot and is none of the keys the game keeps for itself.
class InputBindings {
public:
    static constexpr size_t kKeySlots = 2;
    struct Binding {
        std::array<KeyCode, kKeySlots> keys{KeyCode::None, KeyCode::None};
        PadControl pad = PadControl::None;
        bool toggle = false;  // hold actions only: a press turns it on, the next one off

        bool operator==(const Binding&) const = default;
    };

    // W/Up, S/Down, A/Left, D/Right, Space, C, F, Tab, Escape; the triggers, the stick, Y...
    static InputBindings Defaults();
    // The defaults with what `stored` names over them: {"accelerate": {"keys": ["I"], "pad":
    // "RightTrigger", "toggle": true}, ...}. A member that does not read is skipped, keeping its
    // default; a key or control that would break the one-use rule is left out, its slot empty.
    // Each is said in `problems`, one line each.
    static InputBindings FromJson(const nlohmann::json& stored, std::string* problems = nullptr);
    nlohmann::json ToJson() const;

    const Binding& Of(InputAction action) const { return bindings_[Index(action)]; }

    // Nothing when `key` may go into that slot; else why not, for the player:
    // "Space is already used for CHANGE GEAR". The slot's own key is no conflict.
    std::optional<std::string> KeyConflict(InputAction action, size_t slot, KeyCode key) const;
    std::optional<std::string> PadConflict(InputAction action, PadControl pad) const;
    // Set only when there is no conflict; the conflict otherwise, nothing changed. KeyCode::None
    // or PadControl::None clears the slot.
    std::optional<std::string> SetKey(InputAction action, size_t slot, KeyCode key);
    std::optional<std::string> SetPad(InputAction action, PadControl pad);
    // False for an action that is no hold (a press of its key does it once).
    bool SetToggle(InputAction action, bool toggle);

    static bool IsHoldAction(InputAction action);
    static std::string_view Caption(InputAction action);  // "ACCELERATE"
    static std::string_view StoredName(InputAction action);  // "accelerate"
    static std::string KeyCaption(KeyCode key);  // "UP", "SPACE", "1", "-" for none
    static std::string_view PadName(PadControl pad);  // "RightTrigger", as stored
    static std::string_view PadCaption(PadControl pad);  // "RT", as shown
    static std::optional<PadControl> PadByName(std::string_view name);
    // The keys the game keeps for itself, with what they do; no action may take them.
    static std::optional<std::string_view> ReservedUse(KeyCode key);

    bool operator==(const InputBindings&) const = default;

private:
    static size_t Index(InputAction action) { return static_cast<size_t>(action); }

    std::array<Binding, kInputActionCount> bindings_{};
};

}  // namespace engine
