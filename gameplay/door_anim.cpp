/*
 * Turns trigger entry and exit into the animator's "open" flag, leaving the motion to the
 * animator; colliders without the player tag change nothing, nor does a missing animator.
 */
#include "gameplay/door_anim.h"

#include "core/physics/collider.h"
#include "core/scene/game_object.h"
#include "progress/static_objects.h"

namespace game {

void DoorAnim::Start() { animator = GetComponent<engine::Animator>(); }

void DoorAnim::OnTriggerEnter(engine::Collider* other) { SetOpen(other, true); }

void DoorAnim::OnTriggerExit(engine::Collider* other) { SetOpen(other, false); }

void DoorAnim::SetOpen(engine::Collider* other, bool open) {
    if (animator && other->CompareTag(StaticObjects::PlayerTag)) animator->SetBool("open", open);
}

}  // namespace game
