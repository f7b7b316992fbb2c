#pragma once

#include "core/input/key_code.h"

#include <optional>
#include <string_view>

namespace engine {

// The name a key is written and shown by ("W", "UpArrow", "Space", "F1"), as KeyCode spells it.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyByName(std::string_view name);

}  // namespace engine
