#pragma once

#include "core/ui/button.h"
#include "core/scene/ref.h"
#include "core/scene/behaviour.h"

namespace game {

// A button that opens the mediation SDK's debugger.
class ShowMediationDebugger : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _button;  // else the button on the same object

    void Awake() override;
    void ShowMediationDebuggerClicked();
};

}  // namespace game
