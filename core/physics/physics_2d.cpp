/*
 * Tests registered 2D colliders in hierarchy order, letting a later match replace an earlier one.
 */
#include "core/physics/physics_2d.h"

#include "core/physics/collider_2d.h"
#include "core/scene/component_registry.h"
#include "core/scene/game_object.h"

namespace engine {

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    Collider2D* found = nullptr;
    ComponentRegistry<Collider2D>::ForEachInHierarchy([&](Collider2D* collider) {
        const int layer = collider->gameObject()->layer;
        // The range is checked first because shifting by a negative count or by 32 and more is
        // undefined.
        const bool inMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
        if (inMask && collider->OverlapPoint(point)) found = collider;
    });
    return found;
}

}  // namespace engine
