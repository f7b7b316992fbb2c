/*
 * Turns SDL events into calls on the engine's input state. Handle takes one event at a time with
 * the window's size, translates its key, button or position, and passes the result on; codes
 * without a counterpart are dropped. Between events it remembers the open controllers, the small
 * ids given to fingers and the last position of both sticks. Controllers are opened and closed by
 * the device events, so these have to reach Handle too.
 */
#include "render/sdl_input.h"

#include "core/input/input_state.h"
#include "core/system/logger.h"

#include <algorithm>

namespace render {

using engine::GamepadButton;
using engine::KeyCode;

namespace {

// The raw range is lopsided, -32768 to 32767: the lowest value divides to slightly less than -1,
// which the clamp cuts off.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// On false, out is left unset, so the caller must not read it.
bool PadButton(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStickPress; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStickPress; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        default: return false;
    }
}

}  // namespace

SdlInput::SdlInput(engine::InputState& input) : input_(input) {}

// Controllers unplugged earlier have already left the map, so none is closed twice. This has to
// run before SDL itself shuts down.
SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// The three ranges are mapped by offset, so KeyCode must keep its letters, digits 1 to 9 and
// function keys consecutive and in SDL's order: SDL_SCANCODE_C lies 2 past A and becomes
// KeyCode::A + 2. Scancodes name a key's place on the keyboard, not the letter the user's layout
// prints there.
KeyCode SdlInput::KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, so it cannot join the range that starts at 1.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// Maps SDL's finger ids to small ones that stay the same while the finger is down. With fingers 0
// and 1 down, lifting 0 leaves the other as 1, and the next finger gets 0 again. An unknown finger
// yields -1 unless create is set.
int SdlInput::FingerId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the lowest id no finger down uses
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::Logger::Warning(std::string("A game controller cannot open: ") + SDL_GetError());
        return;
    }
    // The map is keyed by instance id because a device index can shift as pads come and go, and
    // the removal event carries the instance id.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        // SDL counts opens of the same pad, so this undoes only the second open and the stored
        // handle stays valid.
        SDL_GameControllerClose(controller);  // already open: SDL reports pads present at start twice
        return;
    }
    controllers_[id] = controller;
    input_.SetGamepadConnected(true);
}

void SdlInput::CloseController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // Checked after the erase: the engine sees a gamepad as connected until the last one is gone.
    if (controllers_.empty()) input_.SetGamepadConnected(false);
}

void SdlInput::Handle(const SDL_Event& event, int width, int height) {
    // SDL measures y down from the top, the engine up from the bottom: in a window 600 high, y 150
    // becomes 450.
    auto flip = [height](float x, float y) { return engine::Vector2{x, static_cast<float>(height) - y}; };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends further key-down events; only the first counts as a press.
            if (event.key.repeat) break;
            KeyCode key = KeyOf(event.key.keysym.scancode);
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN) input_.PressKey(key);
            else input_.ReleaseKey(key);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events; those are skipped here and for buttons,
            // as the finger events below already carry them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.SetPointer(flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            // The position goes first, so the press lands where the click happened even if no
            // motion event came before it.
            input_.SetPointer(flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            if (event.type == SDL_MOUSEBUTTONDOWN) input_.PressMouseButton(button);
            else input_.ReleaseMouseButton(button);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            engine::Vector2 point = flip(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
            // Only a finger going down may claim an id; a move or lift of an unknown finger is
            // ignored.
            int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (event.type == SDL_FINGERDOWN) input_.BeginTouch(id, point);
            else if (event.type == SDL_FINGERMOTION) input_.MoveTouch(id, point);
            else {
                input_.EndTouch(id);
                // Frees the id for the next finger.
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        // Here which is a device index, while in the removal event it is an instance id.
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: {
            float v = AxisValue(event.caxis.value);
            switch (event.caxis.axis) {
                // SDL reports one axis at a time, so stick_ keeps the other half and the engine
                // gets the whole position. Y is negated because SDL counts down as positive. The
                // pad's id is not looked at: all open pads feed the same two sticks.
                case SDL_CONTROLLER_AXIS_LEFTX: stick_[0].x = v; input_.SetGamepadStick(engine::GamepadStick::Left, stick_[0]); break;
                case SDL_CONTROLLER_AXIS_LEFTY: stick_[0].y = -v; input_.SetGamepadStick(engine::GamepadStick::Left, stick_[0]); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: stick_[1].x = v; input_.SetGamepadStick(engine::GamepadStick::Right, stick_[1]); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: stick_[1].y = -v; input_.SetGamepadStick(engine::GamepadStick::Right, stick_[1]); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input_.SetGamepadTrigger(engine::GamepadTrigger::Left, std::max(v, 0.0f)); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input_.SetGamepadTrigger(engine::GamepadTrigger::Right, std::max(v, 0.0f)); break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            if (!PadButton(event.cbutton.button, button)) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) input_.PressGamepadButton(button);
            else input_.ReleaseGamepadButton(button);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus may send no key-up here, and would
            // otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
            break;
        default: break;
    }
}

}  // namespace render
