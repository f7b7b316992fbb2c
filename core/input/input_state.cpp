/*
 * Collects device events between frames and turns them into a snapshot that stays the same for the
 * whole frame. Setters write to raw_, the button states and the finger list; BeforeFrame copies
 * these into frame_ and touches_, which the getters read. During playback BeforeFrame takes the
 * queued InputFrame instead, and key events go to live_ so that they don't mix with the replayed
 * keys. BeginPlayback and EndPlayback switch between the two sources and drop what the previous
 * one left.
 */
#include "core/input/input_state.h"

#include "core/system/logger.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMouseButtons = 5;
}

// The enums' Count values size the button sets, so a key or pad button added before Count gets its
// place without a change here.
InputState::InputState()
    : keys_(static_cast<int>(KeyCode::Count)),
      live_(static_cast<int>(KeyCode::Count)),
      mouse_(kMouseButtons),
      pad_(static_cast<int>(GamepadButton::Count)) {}

InputState& InputState::Current() { return Engine::Current().GetOrAddSystem<InputState>(); }

void InputState::PressKey(KeyCode key) { (playingBack_ ? live_ : keys_).Press(static_cast<int>(key)); }
void InputState::ReleaseKey(KeyCode key) { (playingBack_ ? live_ : keys_).Release(static_cast<int>(key)); }
void InputState::PressMouseButton(int button) {
    if (!playingBack_) mouse_.Press(button);
}
void InputState::ReleaseMouseButton(int button) {
    if (!playingBack_) mouse_.Release(button);
}
void InputState::SetPointer(Vector2 screenPoint) {
    if (!playingBack_) raw_.pointer = screenPoint;
}

InputState::Finger* InputState::FindFinger(int fingerId) {
    // The newest entry: an ended finger may still wait for its last snapshot while the id is reused.
    for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
        if (it->id == fingerId && !it->ended && !it->canceled) return &*it;
    return nullptr;
}

void InputState::BeginTouch(int fingerId, Vector2 screenPoint) {
    if (playingBack_) return;
    // Two open fingers with one id could not be told apart, so the older is ended first and still
    // reports its last phase.
    if (FindFinger(fingerId)) {
        Logger::Warning("Input: touch " + std::to_string(fingerId) + " began twice; ending the first");
        FinishTouch(fingerId, false);
    }
    fingers_.push_back({fingerId, screenPoint, screenPoint});
}

void InputState::MoveTouch(int fingerId, Vector2 screenPoint) {
    if (playingBack_) return;
    Finger* finger = FindFinger(fingerId);
    if (!finger) {
        Logger::Warning("Input: touch " + std::to_string(fingerId) + " moved without beginning");
        return;
    }
    // A repeated position is no move, so the finger goes on as Stationary.
    if (finger->position == screenPoint) return;
    finger->position = screenPoint;
    finger->moved = true;
}

void InputState::FinishTouch(int fingerId, bool canceled) {
    if (playingBack_) return;
    Finger* finger = FindFinger(fingerId);
    if (!finger) {
        Logger::Warning("Input: touch " + std::to_string(fingerId) + " ended without beginning");
        return;
    }
    (canceled ? finger->canceled : finger->ended) = true;
}

void InputState::EndTouch(int fingerId) { FinishTouch(fingerId, false); }
void InputState::CancelTouch(int fingerId) { FinishTouch(fingerId, true); }

// The value stays in raw_ and is copied into every live frame until it is set again.
void InputState::SetAxis(std::string name, float value) { raw_.axes[std::move(name)] = value; }
void InputState::SetAcceleration(Vector3 gravityInG) {
    raw_.acceleration = gravityInG;
    accelerometerFed_ = true;
}
void InputState::SetGamepadConnected(bool connected) {
    raw_.gamepad.connected = connected;
    if (!connected) {
        // Sticks and triggers go back to zero with the connection, so a pad unplugged at full
        // throttle does not leave its last values behind.
        raw_.gamepad = GamepadState{};
        pad_.ReleaseAll();
    }
}
void InputState::SetGamepadStick(GamepadStick stick, Vector2 value) {
    value = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
    raw_.gamepad.sticks[static_cast<int>(stick)] = value;
}
void InputState::SetGamepadTrigger(GamepadTrigger trigger, float value) {
    raw_.gamepad.triggers[static_cast<int>(trigger)] = std::clamp(value, 0.0f, 1.0f);
}
void InputState::PressGamepadButton(GamepadButton button) {
    if (!playingBack_) pad_.Press(static_cast<int>(button));
}
void InputState::ReleaseGamepadButton(GamepadButton button) {
    if (!playingBack_) pad_.Release(static_cast<int>(button));
}

void InputState::ReleaseAll() {
    if (playingBack_) {
        live_.ReleaseAll();
        return;
    }
    keys_.ReleaseAll();
    mouse_.ReleaseAll();
    pad_.ReleaseAll();
    // Fingers already ended keep that phase; the others will show Canceled.
    for (Finger& finger : fingers_)
        if (!finger.ended) finger.canceled = true;
}

void InputState::BeforeFrame() {
    if (playingBack_) {
        ApplyQueued();
        return;
    }
    keys_.BeginFrame();
    mouse_.BeginFrame();
    pad_.BeginFrame();
    // Must come before frame_ is overwritten, or the pointer's movement would be zero on every
    // frame.
    previousPointer_ = frame_.pointer;
    frame_ = raw_;

    // A finger shows each phase it went through for at least one frame, in order:
    // Began, then (Moved or Stationary)..., then Ended or Canceled, then it is gone.
    touches_.clear();
    std::vector<Finger> kept;
    for (Finger& finger : fingers_) {
        // Movement is measured from the last snapshot, not the last event: moves from x = 10 to 14
        // and then 20 within one frame give 10.
        Touch touch{finger.id, finger.position, finger.position - finger.lastSeen, TouchPhase::Stationary};
        finger.lastSeen = finger.position;
        bool keep = true;
        // Began is tested first so that a tap begun and ended between two frames is still seen:
        // this frame shows Began, and the end mark, left set, gives Ended on the next.
        if (finger.began) {
            touch.phase = TouchPhase::Began;
            finger.began = false;
            finger.moved = false;
        } else if (finger.ended || finger.canceled) {
            touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            keep = false;
        } else if (finger.moved) {
            touch.phase = TouchPhase::Moved;
            finger.moved = false;
        }
        touches_.push_back(touch);
        if (keep) kept.push_back(finger);
    }
    fingers_ = std::move(kept);
}

InputFrame InputState::Snapshot() const {
    InputFrame frame;
    frame.keys = keys_.FrameBits();
    frame.mouse = mouse_.FrameBits();
    frame.pad = pad_.FrameBits();
    frame.pointer = frame_.pointer;
    frame.previousPointer = previousPointer_;
    frame.touches = touches_;
    frame.axes.insert(frame_.axes.begin(), frame_.axes.end());
    frame.acceleration = frame_.acceleration;
    frame.accelerometerFed = accelerometerFed_;
    frame.gamepad = frame_.gamepad;
    return frame;
}

void InputState::BeginPlayback() {
    // The order matters: ReleaseAll and BeforeFrame must run while playingBack_ is still false,
    // because with it set they would act on live_ and the queued frame instead.
    ReleaseAll();
    BeforeFrame();  // the player's last presses are let go before the replay takes over
    playingBack_ = true;
    fingers_.clear();
}

void InputState::EndPlayback() {
    playingBack_ = false;
    queued_.reset();
    live_.ReleaseAll();
    live_.BeginFrame();
    raw_ = Levels{};
}

void InputState::ApplyQueued() {
    // With nothing queued a default frame is applied: no touches or axes, no gamepad, and gravity
    // at (0, 0, -1). A queued frame is used once.
    const InputFrame frame = queued_ ? std::move(*queued_) : InputFrame{};
    queued_.reset();
    keys_.SetFrameBits(frame.keys);
    mouse_.SetFrameBits(frame.mouse);
    pad_.SetFrameBits(frame.pad);
    previousPointer_ = frame.previousPointer;
    frame_.pointer = frame.pointer;
    frame_.acceleration = frame.acceleration;
    frame_.gamepad = frame.gamepad;
    frame_.axes.clear();
    frame_.axes.insert(frame.axes.begin(), frame.axes.end());
    accelerometerFed_ = frame.accelerometerFed;
    touches_ = frame.touches;
}

// Two keys on the same side count once and opposite sides cancel, so the result is -1, 0 or 1.
float InputState::KeyAxis(KeyCode negative, KeyCode positive, KeyCode negative2, KeyCode positive2) const {
    float value = 0;
    if (GetKey(negative) || GetKey(negative2)) value -= 1;
    if (GetKey(positive) || GetKey(positive2)) value += 1;
    return value;
}

// Sums the value given to SetAxis, the keys and the left stick, then clamps: D held with the stick
// at 0.5 makes 1.5 and returns 1, while A with the stick at 0.4 returns -0.6.
float InputState::GetAxis(std::string_view name) const {
    auto scripted = frame_.axes.find(name);
    float value = scripted == frame_.axes.end() ? 0.0f : scripted->second;
    if (name == "Horizontal") {
        value += KeyAxis(KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow) + frame_.gamepad.sticks[0].x;
        return std::clamp(value, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        value += KeyAxis(KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow) + frame_.gamepad.sticks[0].y;
        return std::clamp(value, -1.0f, 1.0f);
    }
    // Mouse axes are not clamped, since they carry a distance moved per frame.
    if (name == "Mouse X") return value + pointerDelta().x * kMouseAxisSensitivity;
    if (name == "Mouse Y") return value + pointerDelta().y * kMouseAxisSensitivity;
    // emplace reports true only on first insertion, so an unknown name is logged once and reads 0
    // each time.
    if (scripted == frame_.axes.end() && reportedAxes_.emplace(name).second)
        Logger::Error("Input axis '" + std::string(name) + "' is not set up");
    return value;
}

}  // namespace engine
