/*
 * Awake ties the name "Animate" to the method and Start schedules repeated calls by that name, so
 * the two strings must match.
 */
#include "device/wait_and_animate.h"

#include "core/animator.h"
#include "core/game_object.h"

namespace game {

void WaitAndAnimate::Awake() { RegisterInvokable("Animate", &WaitAndAnimate::Animate); }

void WaitAndAnimate::Start() { InvokeRepeating("Animate", waitTime, repeateTime); }

void WaitAndAnimate::Animate() {
    if (_animator && _animator->gameObject()->activeInHierarchy()) _animator->SetTrigger("Animate");
}

}  // namespace game
