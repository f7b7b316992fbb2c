#pragma once

#include "core/ui/button_states.h"
#include "core/scene/engine.h"
#include "core/input/gamepad_state.h"
#include "core/input/input_frame.h"
#include "core/input/key_code.h"
#include "core/input/touch.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Everything the player does with keys, mouse, fingers, tilt and pad. The window (or a
// headless script) feeds it at any time; each frame reads a snapshot taken at BeforeFrame,
// so all of a frame's code sees the same input. Screen positions are in pixels with the
// origin at the bottom-left corner and y up; the window flips its own y when feeding.
class InputState : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kInput;
    InputState();
    static InputState& Current();  // of the running engine, created on first use

    // Feeding.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void PressMouseButton(int button);  // 0 left, 1 right, 2 middle
    void ReleaseMouseButton(int button);
    void SetPointer(Vector2 screenPoint);
    void BeginTouch(int fingerId, Vector2 screenPoint);
    void MoveTouch(int fingerId, Vector2 screenPoint);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void SetAxis(std::string name, float value);  // a scripted or custom axis; stays until changed
    void SetAcceleration(Vector3 gravityInG);
    void SetGamepadConnected(bool connected);
    void SetGamepadStick(GamepadStick stick, Vector2 value);
    void SetGamepadTrigger(GamepadTrigger trigger, float value);
    void PressGamepadButton(GamepadButton button);
    void ReleaseGamepadButton(GamepadButton button);
    void ReleaseAll();  // the window lost focus

    // What the current frame sees.
    bool GetKey(KeyCode key) const { return keys_.Held(static_cast<int>(key)); }
    bool GetKeyDown(KeyCode key) const { return keys_.Down(static_cast<int>(key)); }
    bool GetKeyUp(KeyCode key) const { return keys_.Up(static_cast<int>(key)); }
    bool anyKey() const { return keys_.AnyHeld() || mouse_.AnyHeld(); }
    bool anyKeyDown() const { return keys_.AnyDown() || mouse_.AnyDown(); }
    bool GetMouseButton(int button) const { return mouse_.Held(button); }
    bool GetMouseButtonDown(int button) const { return mouse_.Down(button); }
    bool GetMouseButtonUp(int button) const { return mouse_.Up(button); }
    Vector2 pointer() const { return frame_.pointer; }
    Vector2 pointerDelta() const { return frame_.pointer - previousPointer_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // Named axes: "Horizontal" and "Vertical" (WASD, arrows, left stick), "Mouse X" and
    // "Mouse Y" (pointer movement), plus any axis set by SetAxis. Scripted values add to
    // the devices' and the sum is clamped to -1..1 for the movement axes.
    float GetAxis(std::string_view name) const;
    Vector3 acceleration() const { return frame_.acceleration; }
    // Whether a tilt sensor reading has ever been fed: a desktop window has none to feed.
    bool hasAccelerometer() const { return accelerometerFed_; }
    const GamepadState& gamepad() const { return frame_.gamepad; }
    bool GetGamepadButton(GamepadButton b) const { return pad_.Held(static_cast<int>(b)); }
    bool GetGamepadButtonDown(GamepadButton b) const { return pad_.Down(static_cast<int>(b)); }
    bool GetGamepadButtonUp(GamepadButton b) const { return pad_.Up(static_cast<int>(b)); }

    void BeforeFrame() override;

    // Replays. Snapshot is what the current frame sees. While playing back, each frame sees
    // the frame queued for it (or no input at all) and the devices' keys go to LiveKey*
    // alone, for the replay's own controls (taken by PollLiveKeys); the other devices are ignored.
    InputFrame Snapshot() const;
    void BeginPlayback();
    void EndPlayback();
    bool playingBack() const { return playingBack_; }
    void QueueFrame(InputFrame frame) { queued_ = std::move(frame); }
    bool LiveKey(KeyCode key) const { return live_.Held(static_cast<int>(key)); }
    bool LiveKeyDown(KeyCode key) const { return live_.Down(static_cast<int>(key)); }
    // Takes the keys fed since the last poll into LiveKey*, however many frames ran meanwhile.
    void PollLiveKeys() { live_.BeginFrame(); }

    static constexpr float kMouseAxisSensitivity = 0.1f;  // axis units per pixel

private:
    struct Levels {
        Vector2 pointer;
        Vector3 acceleration{0, 0, -1};  // lying flat, screen up
        GamepadState gamepad;
        std::map<std::string, float, std::less<>> axes;
    };
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastSeen;  // position at the previous snapshot
        bool began = true, moved = false, ended = false, canceled = false;
    };
    bool accelerometerFed_ = false;
    Finger* FindFinger(int fingerId);
    void FinishTouch(int fingerId, bool canceled);
    float KeyAxis(KeyCode negative, KeyCode positive, KeyCode negative2, KeyCode positive2) const;

    void ApplyQueued();

    ButtonStates keys_;
    ButtonStates live_;  // the keyboard while playing back
    bool playingBack_ = false;
    std::optional<InputFrame> queued_;
    ButtonStates mouse_;
    ButtonStates pad_;
    Levels raw_;
    Levels frame_;
    Vector2 previousPointer_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    mutable std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace engine
