#pragma once

#include "core/math/bounds.h"
#include "core/scene/component.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A volume in the physics world. Without a Rigidbody in its parents it is static; under one
// it moves with that body (solid colliders become parts of the body's compound shape). A
// trigger reports overlaps instead of pushing back. The transform's lossy scale applies.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabledFlag() const override { return enabled_; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The nearest Rigidbody on this object or its parents.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as it is now.
    Bounds bounds() const;

    // Combined with the other collider's by averaging, as the component engines do by default.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // Joining and leaving the world follows the component's life; subclasses must not change it.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // The Bullet shape at the given world scale, centred on shapeOffset().
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Where the shape's centre sits in the transform's local (unscaled) space.
    virtual Vector3 shapeOffset() const = 0;
    // Triangle meshes and terrain: only as static or trigger volumes, never part of a moving body.
    virtual bool staticOnly() const { return false; }
    // Subclasses call this after a change of their geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    btCollisionShape* EnsureShape(const Vector3& scale);

    bool enabled_ = true;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // Kept by the PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    int64_t worldIndex_ = -1;  // in the world's list of colliders
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 shapeScale_;
    bool shapeDirty_ = true;
    std::unique_ptr<btCollisionObject> object_;  // own Bullet object: static or trigger volumes
    Rigidbody* body_ = nullptr;                  // set when part of a body's compound shape
    Rigidbody* attached_ = nullptr;              // the body it moves with, either way
    uint64_t syncedVersion_ = 0;
    bool warnedStaticOnly_ = false;
};

}  // namespace engine
