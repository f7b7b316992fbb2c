/*
 * Registers Animate under a name in Awake, so that the repeating call Start schedules by that same
 * name can find it.
 */
#include "widgets/wait_and_animate.h"

#include "core/graphics/animator.h"
#include "core/scene/game_object.h"

namespace game {

void WaitAndAnimate::Awake() { RegisterInvokable("Animate", &WaitAndAnimate::Animate); }

void WaitAndAnimate::Start() { InvokeRepeating("Animate", waitTime, repeateTime); }

void WaitAndAnimate::Animate() {
    if (_animator && _animator->gameObject()->activeInHierarchy()) _animator->SetTrigger("Animate");
}

}  // namespace game
