#pragma once

#include "core/scene/behaviour.h"

namespace game {

// Each time it is enabled, hides its object (or, with dontDestroy off, destroys it) after
// waitTime seconds of game time.
class WaitAndDisable2D : public engine::Behaviour {
public:
    float waitTime = 5;
    bool dontDestroy = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Remove();
};

}  // namespace game
