#pragma once

#include "core/scene/component_registry.h"

namespace engine {

class Animator;

// Runs the inverse-kinematics pass of every enabled animator after the Update phase.
class AnimatorSystem : public ComponentRegistry<Animator> {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kAnimation;
    void AfterUpdate() override;
};

}  // namespace engine
