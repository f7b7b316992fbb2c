/*
 * Pauses the walk and sets the idle animation while the player's vehicle is in the trigger zone,
 * and undoes both when it leaves. A collision sets isDead, which closes both trigger handlers.
 */
#include "gameplay/police_man_walker.h"

#include "core/graphics/animator.h"
#include "core/scene/game_object.h"
#include "gameplay/player_vehicle.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"

namespace game {

void PoliceManWalker::Start() { m_pathFollower = GetComponent<platform::PathFollower>(); }

void PoliceManWalker::SetIdle(bool idle) {
    if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>()) animator->SetBool("idle", idle);
    if (!m_pathFollower) return;
    if (idle) m_pathFollower->Pause();
    else m_pathFollower->Resume();
}

void PoliceManWalker::OnTriggerEnter(engine::Collider* other) {
    if (!isDead && PlayerVehicle::Is(other)) SetIdle(true);
}

void PoliceManWalker::OnTriggerExit(engine::Collider* other) {
    if (!isDead && PlayerVehicle::Is(other)) SetIdle(false);
}

void PoliceManWalker::OnCollisionEnter(const engine::Collision& collision) {
    if (!PlayerVehicle::Is(collision)) return;
    // Without this flag, the vehicle leaving the zone after the hit would resume the walk.
    isDead = true;
    if (m_pathFollower) m_pathFollower->Pause();
}

}  // namespace game
