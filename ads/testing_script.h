#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

namespace game {

// A debug overlay for the ad timings: `a` shows whether a mediated interstitial is loading.
class TestingScript : public engine::Behaviour {
public:
    engine::Ref<engine::Text> a;
    engine::Ref<engine::Text> b;  // not used
    engine::Ref<engine::Text> c;  // not used

    void Update() override;
    // Lets every full-screen ad through the facade's gaps (a debug button).
    void ResetTimers();
};

}  // namespace game
