/*
 * Turns key codes into names and back through one table whose index is the key code's value, so a
 * reordered or inserted code needs the same change in the table.
 */
#include "core/input/key_names.h"

#include <array>

namespace engine {

namespace {

// In KeyCode's order.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Tab", "Return", "Backspace", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

std::string_view KeyName(KeyCode key) {
    // A negative code becomes a huge index here, so one bounds check covers both ends.
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

// The match is exact and case-sensitive; "None" finds index 0 and not nullopt.
std::optional<KeyCode> KeyByName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
