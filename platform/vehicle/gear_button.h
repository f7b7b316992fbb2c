#pragma once

#include "core/ui/selectable.h"

namespace platform {

// The on-screen forward/reverse switch. A press (down and up over it) asks for a gear
// change; the vehicle's controls take the request on their next read.
class GearButton : public engine::Selectable {
public:
    void ChangeGear() { pending_ = !pending_; }  // two presses before a read cancel out
    bool changeRequested() const { return pending_; }
    // True once per request: the vehicle flips its gear when it gets it.
    bool TakeRequest();

protected:
    void OnClick() override { ChangeGear(); }

private:
    bool pending_ = false;
};

}  // namespace platform
