#pragma once

#include <string_view>

namespace game {

// How the autopilot acts on a level: what its decisions come out as. ScreenButtonHands
// presses the on-screen buttons through the event system, KeyboardHands sends the keys a
// player without a mouse would.
class AutopilotHands {
public:
    // What the driving controls should hold this frame.
    struct Pedals {
        bool race = false;
        bool brake = false;
        bool left = false;
        bool right = false;
    };

    virtual ~AutopilotHands() = default;

    // One step towards pressing the button on the object of that name; true once the press
    // has gone out. False while it is not there, something lies over it or it is not reached yet.
    virtual bool Press(std::string_view buttonObject) = 0;
    virtual void Hold(Pedals pedals) = 0;
    // Forward to reverse or back.
    virtual void ChangeGear() = 0;
};

}  // namespace game
