#pragma once

#include "core/input/input_bindings.h"
#include "core/scene/engine.h"

#include <array>

namespace engine {

// The driving actions as the player bound them: whether an action's key or pad control
// went down, is held or went up this frame, and how far its pad control is pushed. The
// bindings start as the settings' `controls.bindings` say and change live from the
// controls screen. A trigger or stick way counts as held past half way, so it has edges
// like a button, taken frame by frame from what the input snapshot saw.
class ActionInput : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kActions;
    static ActionInput& Current();  // of the running engine, created on first use
    ActionInput();

    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(const InputBindings& bindings);

    bool KeyDown(InputAction action) const;
    bool KeyUp(InputAction action) const;
    bool KeyHeld(InputAction action) const;
    // 0..1: a trigger's pull, a stick's push that way, 1 for a held button; 0 unbound or
    // with no pad connected.
    float PadAmount(InputAction action) const;
    bool PadDown(InputAction action) const;
    bool PadUp(InputAction action) const;
    // Key or pad.
    bool Down(InputAction action) const { return KeyDown(action) || PadDown(action); }

    void BeforeFrame() override;

    static constexpr float kPadHeldFrom = 0.5f;

    // How far a pad control is pushed, bound or not (the controls screen listens with it).
    static float Amount(PadControl pad);

private:
    void TakePadStates();

    InputBindings bindings_;
    std::array<bool, kInputActionCount> padHeld_{};
    std::array<bool, kInputActionCount> padWasHeld_{};
};

}  // namespace engine
