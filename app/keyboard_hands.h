#pragma once

#include "app/autopilot_hands.h"
#include "core/input/key_code.h"

#include <cstdint>
#include <functional>

namespace game {

// Acts as a player with the keyboard alone: a button is pressed by moving the keyboard
// focus onto it with the arrow keys and tapping Return, the pedals and steering are the
// arrow keys held, the gear is Space. Each key goes out through `sendKey` (the window's
// input, in a game with one), so a tap is a key down in one frame and up in a later one.
class KeyboardHands : public AutopilotHands {
public:
    using KeySender = std::function<void(engine::KeyCode key, bool down)>;

    explicit KeyboardHands(KeySender sendKey);

    bool Press(std::string_view buttonObject) override;
    void Hold(Pedals pedals) override;
    void ChangeGear() override;

private:
    // A tap sent in an earlier frame is let go; true while one from this frame is still down.
    bool Tapping();
    void Tap(engine::KeyCode key);
    void Set(engine::KeyCode key, bool& held, bool down);

    KeySender sendKey_;
    engine::KeyCode tapped_ = engine::KeyCode::None;
    int64_t tappedFrame_ = -1;
    Pedals held_;
};

}  // namespace game
