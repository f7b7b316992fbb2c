/*
 * Recognises the player's vehicle by tag, first on the collider's own object and then on its rigid
 * body's.
 */
#include "gameplay/player_vehicle.h"

#include "core/physics/collider.h"
#include "core/physics/collision.h"
#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"
#include "progress/static_objects.h"

namespace game {

bool PlayerVehicle::Is(const engine::Collider* collider) {
    if (!collider) return false;
    if (collider->gameObject()->CompareTag(StaticObjects::PlayerTag)) return true;
    // Static colliders have no rigid body, so the null test belongs to the normal path.
    const engine::Rigidbody* body = collider->attachedRigidbody();
    return body && body->gameObject()->CompareTag(StaticObjects::PlayerTag);
}

bool PlayerVehicle::Is(const engine::Collision& collision) { return Is(collision.collider); }

}  // namespace game
