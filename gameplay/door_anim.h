#pragma once

#include "core/graphics/animator.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace game {

// An automatic door or gate: open while the player's vehicle is inside its trigger.
class DoorAnim : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SetOpen(engine::Collider* other, bool open);

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
