#pragma once

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

// Tells whether a contact is with the player's vehicle: the object tagged "Player", whether
// the collider sits on it or on one of its parts under the vehicle's rigid body.
class PlayerVehicle {
public:
    static bool Is(const engine::Collider* collider);
    static bool Is(const engine::Collision& collision);
};

}  // namespace game
