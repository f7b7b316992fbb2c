/*
 * Ties a callback to the steps of one body. Hook adapts it to Bullet's action interface and calls
 * Run, which checks the body before calling the step; the constructor joins the world's list and
 * Detach leaves it.
 */
#include "core/physics/physics_action.h"

#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

struct PhysicsAction::Hook : btActionInterface {
    explicit Hook(PhysicsAction& owner_) : owner(owner_) {}

    void updateAction(btCollisionWorld* /*world*/, btScalar step) override { owner.Run(static_cast<float>(step)); }
    void debugDraw(btIDebugDraw* /*drawer*/) override {}

    PhysicsAction& owner;
};

PhysicsAction::PhysicsAction(Rigidbody& body, PhysicsWorld& world, Step step)
    : body_(&body), world_(&world), step_(std::move(step)), hook_(std::make_unique<Hook>(*this)) {
    world.AddAction(this, hook_.get());
}

PhysicsAction::~PhysicsAction() { Detach(); }

void PhysicsAction::Run(float deltaTime) {
    // A body out of the world (its component disabled) has nothing to act on.
    if (body_ && body_->inWorld_) step_(deltaTime);
}

void PhysicsAction::Detach() {
    // Both pointers are cleared below, so a second Detach, such as the destructor's after the
    // world has gone, does nothing.
    if (world_) world_->RemoveAction(this, hook_.get());
    if (body_) std::erase(body_->actions_, this);
    world_ = nullptr;
    body_ = nullptr;
}

}  // namespace engine
