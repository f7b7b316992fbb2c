#pragma once

#include "core/flow/event.h"
#include "core/ui/selectable.h"

namespace engine {

// An on/off switch that flips on each click.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

protected:
    void OnClick() override { SetIsOn(!isOn_); }

private:
    bool isOn_ = false;
};

}  // namespace engine
