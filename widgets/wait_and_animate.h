#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace engine {
class Animator;
}

namespace game {

// Sets the trigger "Animate" on an animator after waitTime and then every repeateTime
// seconds of game time, skipping the times its object is not active.
class WaitAndAnimate : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;
    float waitTime = 0;
    float repeateTime = 1;

    engine::Animator* animator() const { return _animator.get(); }
    void Awake() override;
    void Start() override;
    void Animate();
};

}  // namespace game
