/*
 * Fires the "isDead" trigger on an animator at or above this object when the player's vehicle
 * collides with it; other contacts are ignored.
 */
#include "gameplay/police_hit_detect.h"

#include "core/graphics/animator.h"
#include "core/scene/game_object.h"
#include "gameplay/player_vehicle.h"

namespace game {

void PoliceHitDetect::OnCollisionEnter(const engine::Collision& collision) {
    if (!PlayerVehicle::Is(collision)) return;
    if (auto* animator = gameObject()->GetComponentInParent<engine::Animator>()) animator->SetTrigger("isDead");
}

}  // namespace game
