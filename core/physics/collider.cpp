/*
 * Ties a collider to the physics world: enabling registers it, and disabling or destroying it
 * unregisters it. Geometry changes only set a dirty flag and notify the world; the Bullet shape is
 * rebuilt when EnsureShape is next asked for it.
 */
#include "core/physics/collider.h"

#include "core/physics/detail/bullet_convert.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the engine is told, so IsEnabledFlag() already gives the new value while it
    // reacts.
    enabled_ = enabled;
    Engine::Current().OnEnabledChanged(this, enabled);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() { Engine::Current().GetOrAddSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->MarkDirty();
}

// The cached shape holds for one scale only. A rebuild frees the old shape, so pointers from
// earlier calls must not be kept across it.
btCollisionShape* Collider::EnsureShape(const Vector3& scale) {
    if (shape_ && !shapeDirty_ && shapeScale_ == scale) return shape_.get();
    shape_ = CreateShape(scale);
    shapeScale_ = scale;
    shapeDirty_ = false;
    return shape_.get();
}

Bounds Collider::bounds() const {
    Transform* t = transform();
    if (!t) return {};
    // Built on the side when not in the world (disabled or hidden colliders have bounds too).
    std::unique_ptr<btCollisionShape> probe;
    const btCollisionShape* shape = shape_.get();
    // A stale shape would give the box of an earlier geometry or scale; this const method leaves
    // the cache alone and measures a temporary one.
    if (!shape || shapeDirty_ || !(shapeScale_ == t->lossyScale())) {
        probe = CreateShape(t->lossyScale());
        shape = probe.get();
    }
    if (!shape) return {};
    btVector3 lo, hi;
    shape->getAabb(ToBullet(t->TransformPoint(shapeOffset()), t->rotation()), lo, hi);
    Bounds result;
    // Corners at 1 and 3 on an axis give centre 2 and extent 1, half the width.
    result.center = FromBullet((lo + hi) * 0.5);
    result.extents = FromBullet((hi - lo) * 0.5);
    return result;
}

}  // namespace engine
