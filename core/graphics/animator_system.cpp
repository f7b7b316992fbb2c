#include "core/graphics/animator_system.h"

#include "core/graphics/animator.h"

namespace engine {

void AnimatorSystem::AfterUpdate() {
    // A snapshot by reference, so IK code may disable or destroy animators as it runs.
    std::vector<Ref<Animator>> animators(items().begin(), items().end());
    for (const Ref<Animator>& animator : animators)
        if (animator && animator->ikPass && animator->isActiveAndEnabled()) animator->RunIKPass();
}

}  // namespace engine
