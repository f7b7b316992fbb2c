/*
 * Keeps which keys and pad control stand for each action, and turns that to and from JSON.
 * Constant tables indexed by enum value supply the defaults, stored names and captions. SetKey and
 * SetPad ask KeyConflict and PadConflict before they write, which upholds the rule of one use per
 * key or control. FromJson starts from the defaults and places stored values through those same
 * setters, so a file is held to the same rule as a change made by the player.
 */
#include "core/input/input_bindings.h"

#include "core/input/key_names.h"

#include <cctype>

namespace engine {

namespace {

// One action's row: its name in JSON, its caption, whether it is held and may therefore be a
// toggle, and its defaults. The two keys fill the two slots of a Binding.
struct ActionInfo {
    std::string_view stored;
    std::string_view caption;
    bool hold;
    KeyCode first, second;
    PadControl pad;
};

// In InputAction's order.
constexpr std::array<ActionInfo, kInputActionCount> kActions{{
    {"accelerate", "ACCELERATE", true, KeyCode::W, KeyCode::UpArrow, PadControl::RightTrigger},
    {"brake", "BRAKE / REVERSE", true, KeyCode::S, KeyCode::DownArrow, PadControl::LeftTrigger},
    {"steerLeft", "STEER LEFT", true, KeyCode::A, KeyCode::LeftArrow, PadControl::LeftStickLeft},
    {"steerRight", "STEER RIGHT", true, KeyCode::D, KeyCode::RightArrow, PadControl::LeftStickRight},
    {"changeGear", "CHANGE GEAR", false, KeyCode::Space, KeyCode::None, PadControl::North},
    {"camera", "CAMERA VIEW", false, KeyCode::C, KeyCode::None, PadControl::RightShoulder},
    {"doors", "DOORS", false, KeyCode::F, KeyCode::None, PadControl::West},
    {"gameSpeed", "GAME SPEED", false, KeyCode::Tab, KeyCode::None, PadControl::None},
    {"pause", "PAUSE / BACK", false, KeyCode::Escape, KeyCode::None, PadControl::Start},
}};

// The stored name is what PadByName matches, so changing one makes saved bindings that use it
// unreadable; the caption is for display.
struct PadInfo {
    std::string_view stored;
    std::string_view caption;
};

// In PadControl's order.
constexpr std::array<PadInfo, static_cast<size_t>(PadControl::None) + 1> kPads{{
    {"South", "A"}, {"East", "B"}, {"West", "X"}, {"North", "Y"},
    {"LeftShoulder", "LB"}, {"RightShoulder", "RB"}, {"Back", "BACK"}, {"Start", "START"},
    {"LeftStickPress", "L STICK"}, {"RightStickPress", "R STICK"},
    {"DpadUp", "PAD UP"}, {"DpadDown", "PAD DOWN"}, {"DpadLeft", "PAD LEFT"}, {"DpadRight", "PAD RIGHT"},
    {"LeftTrigger", "LT"}, {"RightTrigger", "RT"},
    {"LeftStickLeft", "STICK LEFT"}, {"LeftStickRight", "STICK RIGHT"},
    {"LeftStickUp", "STICK UP"}, {"LeftStickDown", "STICK DOWN"},
    {"None", "-"},
}};

struct Reserved {
    KeyCode key;
    std::string_view use;
};
// KeyConflict checks these before any action's keys. Defaults does not consult the list, so a key
// added here must not be a default in kActions.
constexpr Reserved kReserved[] = {
    {KeyCode::Return, "PRESS BUTTON"},
    {KeyCode::F8, "OFFLINE"},
    {KeyCode::F11, "FULL SCREEN"},
    {KeyCode::L, "SCREENSHOT"},
    {KeyCode::M, "THE UNLOADING SPOT"},
};

const ActionInfo& Info(InputAction action) { return kActions[static_cast<size_t>(action)]; }

std::string Used(std::string_view what, std::string_view use) {
    return std::string(what) + " is already used for " + std::string(use);
}

}  // namespace

// Copies the table without conflict checks, so the rows of kActions must themselves keep to one
// use per key and control.
InputBindings InputBindings::Defaults() {
    InputBindings bindings;
    for (size_t i = 0; i < kInputActionCount; ++i)
        bindings.bindings_[i] = Binding{{kActions[i].first, kActions[i].second}, kActions[i].pad, false};
    return bindings;
}

bool InputBindings::IsHoldAction(InputAction action) { return Info(action).hold; }
std::string_view InputBindings::Caption(InputAction action) { return Info(action).caption; }
std::string_view InputBindings::StoredName(InputAction action) { return Info(action).stored; }
std::string InputBindings::KeyCaption(KeyCode key) {
    switch (key) {
        case KeyCode::None: return "-";
        case KeyCode::UpArrow: return "UP";
        case KeyCode::DownArrow: return "DOWN";
        case KeyCode::LeftArrow: return "LEFT";
        case KeyCode::RightArrow: return "RIGHT";
        case KeyCode::LeftControl: return "L CTRL";
        case KeyCode::RightControl: return "R CTRL";
        case KeyCode::LeftShift: return "L SHIFT";
        case KeyCode::RightShift: return "R SHIFT";
        case KeyCode::LeftAlt: return "L ALT";
        case KeyCode::RightAlt: return "R ALT";
        default: break;
    }
    std::string name(KeyName(key));
    // Digit keys lose their five-letter prefix, so "Alpha1" becomes "1"; other names are put in
    // capitals.
    if (name.starts_with("Alpha")) return name.substr(5);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string_view InputBindings::PadName(PadControl pad) { return kPads[static_cast<size_t>(pad)].stored; }
std::string_view InputBindings::PadCaption(PadControl pad) { return kPads[static_cast<size_t>(pad)].caption; }

// The match is exact, case included. "None" is a valid name and gives PadControl::None, which
// differs from the empty result for an unknown name.
std::optional<PadControl> InputBindings::PadByName(std::string_view name) {
    for (size_t i = 0; i < kPads.size(); ++i)
        if (kPads[i].stored == name) return static_cast<PadControl>(i);
    return std::nullopt;
}

std::optional<std::string_view> InputBindings::ReservedUse(KeyCode key) {
    for (const Reserved& reserved : kReserved)
        if (reserved.key == key) return reserved.use;
    return std::nullopt;
}

// None may sit in many slots at once, so it never conflicts. Only the very slot being set is
// skipped: with W in the first slot of Accelerate, W for its second slot is refused as already
// used for ACCELERATE.
std::optional<std::string> InputBindings::KeyConflict(InputAction action, size_t slot, KeyCode key) const {
    if (key == KeyCode::None) return std::nullopt;
    if (auto use = ReservedUse(key)) return Used(KeyCaption(key), *use);
    for (size_t i = 0; i < kInputActionCount; ++i)
        for (size_t s = 0; s < kKeySlots; ++s) {
            if (i == Index(action) && s == slot) continue;
            if (bindings_[i].keys[s] == key) return Used(KeyCaption(key), kActions[i].caption);
        }
    return std::nullopt;
}

std::optional<std::string> InputBindings::PadConflict(InputAction action, PadControl pad) const {
    if (pad == PadControl::None) return std::nullopt;
    for (size_t i = 0; i < kInputActionCount; ++i)
        if (i != Index(action) && bindings_[i].pad == pad) return Used(PadCaption(pad), kActions[i].caption);
    return std::nullopt;
}

std::optional<std::string> InputBindings::SetKey(InputAction action, size_t slot, KeyCode key) {
    // The slot is checked first because the write below indexes the array with it.
    if (slot >= kKeySlots) return "no key slot " + std::to_string(slot);
    if (auto conflict = KeyConflict(action, slot, key)) return conflict;
    bindings_[Index(action)].keys[slot] = key;
    return std::nullopt;
}

std::optional<std::string> InputBindings::SetPad(InputAction action, PadControl pad) {
    if (auto conflict = PadConflict(action, pad)) return conflict;
    bindings_[Index(action)].pad = pad;
    return std::nullopt;
}

bool InputBindings::SetToggle(InputAction action, bool toggle) {
    if (!IsHoldAction(action)) return false;
    bindings_[Index(action)].toggle = toggle;
    return true;
}

// Works in three passes: read and check the entries, clear what they replace, then place them.
// Keys and pad controls wait in optionals, where an empty one means the default stays.
InputBindings InputBindings::FromJson(const nlohmann::json& stored, std::string* problems) {
    InputBindings bindings = Defaults();
    auto problem = [&](const std::string& what) {
        if (problems) *problems += what + "\n";
    };
    if (!stored.is_object()) {
        // Null counts as nothing stored and gives the defaults without a problem.
        if (!stored.is_null()) problem("the bindings are not an object");
        return bindings;
    }
    // Every readable entry is cleared before any is placed, so a file that swaps two keys
    // reads as it was written; what still collides then is a real conflict.
    std::array<std::optional<std::array<KeyCode, kKeySlots>>, kInputActionCount> keys;
    std::array<std::optional<PadControl>, kInputActionCount> pads;
    for (size_t i = 0; i < kInputActionCount; ++i) {
        const auto action = static_cast<InputAction>(i);
        const std::string name(kActions[i].stored);
        const auto found = stored.find(name);
        if (found == stored.end()) continue;
        if (!found->is_object()) {
            problem(name + ": not an object");
            continue;
        }
        if (const auto list = found->find("keys"); list != found->end()) {
            // Slots the list does not reach stay None: ["I"] for accelerate drops both W and
            // UpArrow, and an empty list unbinds both slots.
            std::array<KeyCode, kKeySlots> wanted{KeyCode::None, KeyCode::None};
            bool readable = list->is_array() && list->size() <= kKeySlots;
            // Stops at the first entry that is not a known key name, and the whole list is then
            // rejected.
            for (size_t s = 0; readable && s < list->size(); ++s) {
                const auto key = (*list)[s].is_string() ? KeyByName((*list)[s].get<std::string>()) : std::nullopt;
                if (key) wanted[s] = *key;
                readable = key.has_value();
            }
            if (!readable) problem(name + ".keys: not a list of at most 2 key names");
            else keys[i] = wanted;
        }
        if (const auto pad = found->find("pad"); pad != found->end()) {
            pads[i] = pad->is_string() ? PadByName(pad->get<std::string>()) : std::nullopt;
            if (!pads[i]) problem(name + ".pad: not a gamepad control");
        }
        // A toggle cannot collide with another action, so it is set at once. The type test must
        // come first, since get<bool> throws on other types.
        if (const auto toggle = found->find("toggle"); toggle != found->end()) {
            if (!toggle->is_boolean() || !bindings.SetToggle(action, toggle->get<bool>()))
                problem(name + ".toggle: true or false, for a held action only");
        }
    }
    // With accelerate stored as ["S"] and brake as ["W"], S would be refused as brake's default if
    // the old keys were still in place.
    for (size_t i = 0; i < kInputActionCount; ++i) {
        if (keys[i]) bindings.bindings_[i].keys = {KeyCode::None, KeyCode::None};
        if (pads[i]) bindings.bindings_[i].pad = PadControl::None;
    }
    // Placing goes in action order, so when two entries want the same key the earlier action gets
    // it. Defaults that were not cleared also win: Space for accelerate is refused while
    // changeGear keeps its own default.
    for (size_t i = 0; i < kInputActionCount; ++i) {
        const auto action = static_cast<InputAction>(i);
        const std::string name(kActions[i].stored);
        for (size_t s = 0; keys[i] && s < kKeySlots; ++s)
            if (auto conflict = bindings.SetKey(action, s, (*keys[i])[s])) problem(name + ".keys: " + *conflict);
        if (pads[i])
            if (auto conflict = bindings.SetPad(action, *pads[i])) problem(name + ".pad: " + *conflict);
    }
    return bindings;
}

nlohmann::json InputBindings::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (size_t i = 0; i < kInputActionCount; ++i) {
        nlohmann::json keys = nlohmann::json::array();
        for (KeyCode key : bindings_[i].keys) keys.push_back(std::string(KeyName(key)));
        nlohmann::json entry{{"keys", keys}, {"pad", std::string(PadName(bindings_[i].pad))}};
        // Written for hold actions alone, because FromJson reports a toggle on the others as a
        // problem.
        if (kActions[i].hold) entry["toggle"] = bindings_[i].toggle;
        out[std::string(kActions[i].stored)] = entry;
    }
    return out;
}

}  // namespace engine
