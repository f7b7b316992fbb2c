#pragma once

#include "core/scene/component.h"
#include "core/flow/event.h"

namespace platform {

// Whether the figure it sits on is walking; the walking animation listens to it.
class MoveAnimationSwitch : public engine::Component {
public:
    bool moving() const { return moving_; }
    // Raises movingChanged only on an actual change.
    void SetMoving(bool moving);

    engine::Event<bool> movingChanged;

private:
    bool moving_ = false;
};

}  // namespace platform
