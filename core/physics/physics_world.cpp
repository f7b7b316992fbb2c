/*
 * Keeps a Bullet world in line with the scene and turns its contacts into enter and exit messages.
 * Changes to membership and layers mostly mark what is stale; Sync then rebuilds or moves the
 * Bullet objects, and the queries and FixedStep call it first. A step runs in a fixed order: Sync,
 * simulate, WriteBack to the transforms, ReportPairs. Version numbers copied from the transforms
 * tell moves by game code from the step's own. Several lists hold raw pointers to colliders and
 * bodies, so these have to be cleared before an object goes away.
 */
#include "core/physics/physics_world.h"

#include "core/physics/detail/bullet_convert.h"
#include "core/physics/collider.h"
#include "core/physics/collision.h"
#include "core/scene/game_object.h"
#include "core/scene/hook_guard.h"
#include "core/system/logger.h"
#include "core/physics/physics_action.h"
#include "core/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kAllFilter = btBroadphaseProxy::AllFilter;
constexpr float kPoseTolerance = 1e-4f;
// Used as the length of an infinite ray, since Bullet needs a finite end point.
constexpr float kFarAway = 1e6f;

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
// A layer out of range counts as layer 0, as in LayerOf, which also avoids an undefined shift:
// layer 3 gives 8, layer 40 gives 1.
uint32_t LayerBit(int layer) { return ValidLayer(layer) ? 1u << layer : 1u; }
int LayerOf(const Component* component) { return ValidLayer(component->gameObject()->layer) ? component->gameObject()->layer : 0; }

// Collider materials combine by averaging, per compound child, as the component engines do.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
    // For a body the index picks the compound child, so two colliders on one body can have
    // different materials.
    Collider* a = PhysicsWorld::ResolveCollider(wrap0->getCollisionObject(), index0);
    Collider* b = PhysicsWorld::ResolveCollider(wrap1->getCollisionObject(), index1);
    // A point with an unresolved side keeps the values Bullet has already combined. Otherwise
    // frictions 0.2 and 0.6, for example, give 0.4.
    if (!a || !b) return false;
    point.m_combinedFriction = (a->friction() + b->friction()) * 0.5f;
    point.m_combinedRestitution = (a->bounciness() + b->bounciness()) * 0.5f;
    return true;
}

bool SamePose(const btTransform& x, const btTransform& y) {
    // Squared lengths are compared to save a root. The dot product is taken without its sign
    // because q and -q are the same rotation.
    return (x.getOrigin() - y.getOrigin()).length2() < kPoseTolerance * kPoseTolerance &&
           std::fabs(std::fabs(x.getRotation().dot(y.getRotation())) - 1) < kPoseTolerance;
}

// Ordering by instance ID instead of by address makes the order of messages repeatable. The
// sorting, searching and merging of pairs below must agree on this one order.
bool PairLess(const Collider* a1, const Collider* b1, const Collider* a2, const Collider* b2) {
    if (a1->GetInstanceID() != a2->GetInstanceID()) return a1->GetInstanceID() < a2->GetInstanceID();
    return b1->GetInstanceID() < b2->GetInstanceID();
}

enum class MessageKind { kTriggerEnter, kTriggerExit, kCollisionEnter, kCollisionExit };

// Holds Refs instead of raw pointers because a handler for one message may destroy a collider
// named in a later one. The velocities are copies, so handlers that change a body do not alter
// what later handlers are told.
struct Message {
    MessageKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Vector3 velocityA;
    Vector3 velocityB;
    std::vector<ContactPoint> contacts;  // seen from a
};

// Each message to both sides in turn, for as long as both colliders are still there and shown.
void Deliver(const std::vector<Message>& messages) {
    for (const Message& message : messages) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? message.a : message.b;
            const Ref<Collider>& other = side == 0 ? message.b : message.a;
            // Asked again before each component, since the handler just run may have disabled or
            // destroyed either collider. Once one side is gone, neither side hears the rest of the
            // message.
            auto stillThere = [&] {
                return self && other && self->isActiveAndEnabled() && other->isActiveAndEnabled();
            };
            if (!stillThere()) break;
            // Collected before any handler runs, because a handler may add or remove components
            // while the object's list would still be being walked.
            std::vector<Ref<Component>> targets;
            auto collect = [&](GameObject* object) {
                object->ForEachComponent([&](Component* c) { targets.emplace_back(c); });
            };
            collect(self->gameObject());
            // A body higher up in the hierarchy hears about its child colliders too. The
            // comparison keeps a body on the collider's own object from being told twice.
            if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != self->gameObject())
                collect(body->gameObject());
            for (const Ref<Component>& ref : targets) {
                if (!stillThere()) break;
                Component* target = ref.get();
                if (!target || target->IsDestroyRequested() || !target->gameObject()->activeInHierarchy()) continue;
                Collider* seen = other.get();
                switch (message.kind) {
                    case MessageKind::kTriggerEnter:
                        GuardedHook(target, "OnTriggerEnter", [&] { target->OnTriggerEnter(seen); });
                        break;
                    case MessageKind::kTriggerExit:
                        GuardedHook(target, "OnTriggerExit", [&] { target->OnTriggerExit(seen); });
                        break;
                    case MessageKind::kCollisionEnter:
                    case MessageKind::kCollisionExit: {
                        Collision collision;
                        collision.collider = seen;
                        collision.gameObject = seen->gameObject();
                        collision.transform = seen->transform();
                        collision.rigidbody = seen->attachedRigidbody();
                        // If a moves at (2, 0, 0) and b stands still, a's side sees (2, 0, 0) and
                        // b's side sees (-2, 0, 0).
                        collision.relativeVelocity = side == 0 ? message.velocityA - message.velocityB
                                                               : message.velocityB - message.velocityA;
                        // Copied by value, so turning a contact round for side b leaves the
                        // message as seen from a for later targets.
                        for (ContactPoint contact : message.contacts) {
                            if (side == 1) {
                                contact.normal = -contact.normal;
                                std::swap(contact.thisCollider, contact.otherCollider);
                            }
                            collision.contacts.push_back(contact);
                        }
                        if (message.kind == MessageKind::kCollisionEnter) {
                            GuardedHook(target, "OnCollisionEnter", [&] { target->OnCollisionEnter(collision); });
                        } else {
                            GuardedHook(target, "OnCollisionExit", [&] { target->OnCollisionExit(collision); });
                        }
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

// Holds the Bullet objects and decides which pairs go on to the narrow phase. Being the filter
// callback itself, it must outlive the pair cache's use of it, which holds because the broadphase
// is one of its members.
struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& owner) : world(owner) {}

    // Which Bullet pairs are worth the narrow phase: see the rules on PhysicsWorld.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        Side a = Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        Side b = Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a.known || !b.known) return false;
        if (a.body && a.body == b.body) return false;  // parts of one body never meet
        if (!world.LayersCollide(a.layer, b.layer)) return false;
        // Comes before the moving test so that a kinematic body can set off a trigger. A trigger
        // against a plain static collider is dropped, as neither side has a body.
        if (a.trigger || b.trigger) return a.body || b.body;
        // At least one side must be a dynamic body, so kinematic bodies pass through static
        // colliders and through each other.
        return a.moving || b.moving;
    }

    // What the filter needs to know about one object. The default, known = false, stands for an
    // object that carries neither of the two user indices, and such an object is paired with
    // nothing.
    struct Side {
        bool known = false;
        int layer = 0;
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool moving = false;
    };

    static Side Describe(const btCollisionObject* object) {
        if (object->getUserIndex() == kBulletBody) {
            auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            // Uses the layer of the body's own object, whatever layers its child colliders are on.
            // Triggers are separate Bullet objects, so a body never counts as one here.
            return {true, LayerOf(body), body, false, !body->isKinematic()};
        }
        if (object->getUserIndex() == kBulletCollider) {
            auto* collider = static_cast<const Collider*>(object->getUserPointer());
            // Names the body it follows, so a trigger or mesh under a body is not paired with that
            // same body. It does not count as moving, even while the body carries it along.
            return {true, LayerOf(collider), collider->attached_, collider->isTrigger(), false};
        }
        return {};
    }

    PhysicsWorld& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared last because it takes pointers to the four members above. They are built before it
    // and destroyed after it, so it never sees one missing.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    // All bits set: each layer collides with each other one until IgnoreLayerCollision clears a
    // bit.
    collisionMask_.fill(0xffffffffu);
    impl_->dynamics.setGravity(btVector3(0, -9.81f, 0));
    impl_->dynamics.getPairCache()->setOverlapFilterCallback(impl_.get());
    // Bounds of sleeping and static objects are refreshed by Sync when their transforms change.
    impl_->dynamics.setForceUpdateAllAabbs(false);
    // This is a global of Bullet's, shared by all worlds in the process. That works because the
    // function reads nothing but its arguments. Bullet calls it just for objects that carry the
    // custom material flag.
    gContactAddedCallback = &CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Loops over copies here and below, because Detach and Unregister change the lists being
    // walked. Actions go first, while their bodies are still registered.
    for (PhysicsAction* action : std::vector<PhysicsAction*>(actions_)) action->Detach();
    for (Collider* collider : std::vector<Collider*>(colliders_))
        if (collider) Unregister(collider);
    for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) Unregister(body);
}

btDiscreteDynamicsWorld* PhysicsWorld::dynamicsWorld() const { return &impl_->dynamics; }

void PhysicsWorld::AddAction(PhysicsAction* action, btActionInterface* hook) {
    // Kept beside Bullet's own list so that the destructor can detach handles that outlive the
    // world.
    actions_.push_back(action);
    impl_->dynamics.addAction(hook);
}

void PhysicsWorld::RemoveAction(PhysicsAction* action, btActionInterface* hook) {
    impl_->dynamics.removeAction(hook);
    std::erase(actions_, action);
}

Vector3 PhysicsWorld::gravity() const { return FromBullet(impl_->dynamics.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    impl_->dynamics.setGravity(ToBullet(gravity));
    for (Rigidbody* body : bodies_) body->ApplyMassProperties();  // sleeping bodies too
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // layerA is used as an index without a check, so callers must pass 0 to 31. The pair filter
    // does so through LayerOf, and GetIgnoreLayerCollision checks first.
    return (collisionMask_[static_cast<size_t>(layerA)] & LayerBit(layerB)) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Logger::Error("IgnoreLayerCollision: layers must be 0 to 31, not " + std::to_string(layerA) + " and " +
                      std::to_string(layerB));
        return;
    }
    // Both rows are changed to keep the table symmetric: ignoring 3 and 5 clears bit 5 of row 3
    // and bit 3 of row 5. The filter can then look a pair up in either order.
    auto set = [ignore](uint32_t& mask, int layer) { mask = ignore ? mask & ~LayerBit(layer) : mask | LayerBit(layer); };
    set(collisionMask_[static_cast<size_t>(layerA)], layerB);
    set(collisionMask_[static_cast<size_t>(layerB)], layerA);
    // Pairs that Bullet already holds were filtered under the old table, so the next Sync has them
    // asked about again.
    pairsStale_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !LayersCollide(layerA, layerB);
}

// Maps what Bullet reports back to a collider. A standalone object names its collider directly and
// ignores the index, which for a mesh may be a triangle. For a body the index is a place in
// members_, so members_ and the compound's children must stay in the same order.
Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBulletCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBulletBody) return nullptr;
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    // Bullet may report -1 when there is no child, and this also catches a body without colliders.
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->members_.size()) return nullptr;
    return body->members_[static_cast<size_t>(childIndex)];
}

// ---- membership ----

void PhysicsWorld::Register(Collider* collider) {
    if (collider->world_ == this) return;
    collider->world_ = this;
    collider->syncedVersion_ = 0;
    // The slot is remembered so that Unregister can empty it without a search.
    collider->worldIndex_ = static_cast<int64_t>(colliders_.size());
    colliders_.push_back(collider);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    if (collider->world_ != this) return;
    // Bullet's object and the stored pairs go first, while the collider's links to its body are
    // still there to follow.
    Detach(collider);
    Forget(collider);
    // The slot is emptied rather than erased, so the indices of the other colliders stay right.
    // Loops over colliders_ must therefore skip nulls.
    colliders_[static_cast<size_t>(collider->worldIndex_)] = nullptr;
    collider->worldIndex_ = -1;
    // Closing up waits until more than half of the slots are empty, which keeps removal cheap on
    // average. With 10 slots, the fifth removal gives 10 and waits; the sixth gives 12 and closes
    // them.
    if (++colliderHoles_ * 2 > colliders_.size()) CloseColliderHoles();
    collider->world_ = nullptr;
    collider->attached_ = nullptr;
}

void PhysicsWorld::CloseColliderHoles() {
    std::erase(colliders_, nullptr);
    // Erasing moved the survivors down, so their remembered slots have to be renumbered. There are
    // no nulls left at this point.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldIndex_ = static_cast<int64_t>(i);
    colliderHoles_ = 0;
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->world_ == this) return;
    body->world_ = this;
    // Nothing is added to Bullet yet. The next Reconcile builds the compound and puts the body
    // into the world.
    body->compoundDirty_ = true;
    bodies_.push_back(body);
    body->ApplyMassProperties();
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    if (body->world_ != this) return;
    RemoveBodyFromWorld(body);
    // Its colliders leave with it (silently, like hidden ones) and are placed afresh at the next sync.
    for (Collider* member : body->members_) {
        member->body_ = nullptr;
        member->attached_ = nullptr;
        Forget(member);
    }
    body->members_.clear();
    // Taken from the end, so no other child changes its index on the way.
    while (body->compound_->getNumChildShapes() > 0)
        body->compound_->removeChildShapeByIndex(body->compound_->getNumChildShapes() - 1);
    // Triggers and meshes that follow the body have their own Bullet objects and are not in
    // members_, so they need this second pass.
    for (Collider* collider : colliders_)
        if (collider && collider->attached_ == body) {
            Detach(collider);
            // Detach leaves this link alone, and it would otherwise point at a body that may be
            // about to be destroyed.
            collider->attached_ = nullptr;
            Forget(collider);
        }
    std::erase(bodies_, body);
    body->world_ = nullptr;
    // Makes the next Reconcile look for another body further up, or place the colliders as static
    // ones.
    structureDirty_ = true;
}

void PhysicsWorld::ObjectDestroyed(GameObject* object) {
    // Normally gone already through OnDisable; this also covers components never enabled.
    object->ForEachComponent([this](Component* component) {
        // Unregister returns at once for a collider that is not in this world, so calling it a
        // second time changes nothing.
        if (auto* collider = dynamic_cast<Collider*>(component)) Unregister(collider);
    });
    // A separate pass after the colliders: by now they have left the compound, so the body has
    // none of this object's shapes to let go.
    object->ForEachComponent([this](Component* component) {
        if (auto* body = dynamic_cast<Rigidbody*>(component)) Unregister(body);
    });
}

void PhysicsWorld::BodyModeChanged(Rigidbody* body) {
    // Removal clears the flag, so it is read first. A body that was not in the world stays out
    // until Reconcile places it.
    bool wasInWorld = body->inWorld_;
    RemoveBodyFromWorld(body);  // Bullet sorts static and moving bodies when they are added
    body->ApplyMassProperties();
    if (wasInWorld) AddBodyToWorld(body);
}

void PhysicsWorld::Forget(Collider* collider) {
    // Drops stored pairs without sending an exit message. Skipping this would leave pointers to
    // the collider for the next ReportPairs to compare and read.
    auto involves = [collider](const Pair& pair) { return pair.a == collider || pair.b == collider; };
    std::erase_if(triggerPairs_, involves);
    std::erase_if(contactPairs_, involves);
    std::erase_if(parting_, [&](const Parting& parting) { return involves(parting.pair); });
}

Rigidbody* PhysicsWorld::FindBody(const Collider* collider) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. One that is not
    // registered in this world is passed over and the search goes on above it.
    for (Transform* t = collider->transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body && body->world_ == this) return body;
    }
    return nullptr;
}

void PhysicsWorld::Detach(Collider* collider) {
    // FixedStep reads object_ of each collider in this list without a check, so the entry must go
    // before the object does.
    std::erase(awakeStatics_, collider);
    if (collider->object_) {
        // Bullet holds a plain pointer to the object, so it has to leave the world before it is
        // freed.
        impl_->dynamics.removeCollisionObject(collider->object_.get());
        collider->object_.reset();
    }
    if (Rigidbody* body = collider->body_) {
        // The compound still points at this collider's shape: take it apart before the shape goes.
        RemoveBodyFromWorld(body);
        while (body->compound_->getNumChildShapes() > 0)
            body->compound_->removeChildShapeByIndex(body->compound_->getNumChildShapes() - 1);
        // This shifts the places of later members, so their child indices no longer hold. The
        // compound was emptied for that reason and is filled again by RebuildBody.
        std::erase(body->members_, collider);
        body->compoundDirty_ = true;
        collider->body_ = nullptr;
        structureDirty_ = true;
    }
}

// ---- bringing Bullet up to date ----

void PhysicsWorld::Sync() {
    // The order matters: structure is settled before poses are compared, so that SyncPoses finds
    // Bullet objects and compounds that match the current members.
    if (pairsStale_) ReinsertAll();
    if (structureDirty_) Reconcile();
    SyncPoses();
    if (structureDirty_) Reconcile();  // a collider moved under another body, or was scaled
}

void PhysicsWorld::Reconcile() {
    for (Collider* collider : colliders_) {
        if (!collider) continue;
        Rigidbody* body = FindBody(collider);
        // Triggers, static-only shapes and colliders without a body get a Bullet object of their
        // own. The rest become children of their body's compound.
        bool standalone = collider->isTrigger() || collider->staticOnly() || !body;
        bool placed = standalone ? collider->object_ != nullptr : collider->body_ == body;
        // Left alone when it is in the right kind of place, under the same body and with its shape
        // unchanged. The last test also catches a trigger whose body changed, which still has a
        // valid object but the wrong flags.
        if (placed && !collider->shapeDirty_ && collider->attached_ == body) continue;
        // Takes the collider out of its old place first, whichever kind that was. Turning a solid
        // collider into a trigger, for example, removes it from the compound before it gets its
        // own object.
        Detach(collider);
        collider->attached_ = body;
        if (standalone) {
            if (body && collider->staticOnly() && !collider->isTrigger() && !collider->warnedStaticOnly_) {
                collider->warnedStaticOnly_ = true;
                Logger::Warning("Collider '" + collider->name() +
                                "' is a mesh or terrain under a Rigidbody: it follows the body but does not add to it");
            }
            PlaceStandalone(collider);
        } else {
            body->members_.push_back(collider);
            collider->body_ = body;
            body->compoundDirty_ = true;
        }
    }
    // Done after the colliders have found their places, so a body that gained ten of them is
    // rebuilt once and not ten times. This also adds newly registered bodies that have no
    // collider.
    for (Rigidbody* body : bodies_)
        if (body->compoundDirty_ || !body->inWorld_) RebuildBody(body);
    structureDirty_ = false;
}

void PhysicsWorld::PlaceStandalone(Collider* collider) {
    Transform* t = collider->transform();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider->EnsureShape(t->lossyScale()));
    object->setUserPointer(collider);
    object->setUserIndex(kBulletCollider);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // With a body it moves along, which Bullet expects of a kinematic object; without one it is
    // static.
    flags |= collider->attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // A follower must not fall asleep, or its contacts would stop being updated while the body
    // carries it.
    if (collider->attached_) object->forceActivationState(DISABLE_DEACTIVATION);
    object->setFriction(collider->friction());
    object->setRestitution(collider->bounciness());
    object->setWorldTransform(ToBullet(t->TransformPoint(collider->shapeOffset()), t->rotation()));
    // Noted so that SyncPoses does not take the placement just made for a move.
    collider->syncedVersion_ = t->version();
    // The group and mask let everything through, because Impl's filter callback makes the
    // decision.
    impl_->dynamics.addCollisionObject(object.get(), kAllFilter, kAllFilter);
    collider->object_ = std::move(object);
    // Comes after object_ is set, since Awaken works on it.
    if (!collider->attached_) Awaken(collider);
}

void PhysicsWorld::RebuildBody(Rigidbody* body) {
    // The body leaves the world while its shape changes, so that Bullet drops the pairs and
    // contacts that refer to old child indices.
    RemoveBodyFromWorld(body);
    btCompoundShape& compound = *body->compound_;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    Transform* t = body->transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();

    std::vector<btCollisionShape*> shapes;
    shapes.reserve(body->members_.size());
    // Shapes are fetched before any is added: their bounds give the centre of mass, which in turn
    // fixes the child positions.
    for (Collider* member : body->members_) shapes.push_back(member->EnsureShape(member->transform()->lossyScale()));
    if (!body->customCenterOfMass_) {
        // The centres of the colliders, weighted by the volume of their bounding boxes.
        Vector3 sum;
        double weight = 0;
        for (size_t i = 0; i < shapes.size(); ++i) {
            btVector3 lo, hi;
            shapes[i]->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 extent = hi - lo;
            // The floor keeps a flat shape, whose box has no volume, from making the total weight
            // zero. As an example of the weighting, volume 1 at x = 0 and volume 3 at x = 4 put
            // the centre at (0 * 1 + 4 * 3) / 4 = 3.
            double volume = std::max(1e-9, static_cast<double>(extent.x() * extent.y() * extent.z()));
            Transform* mt = body->members_[i]->transform();
            sum += mt->TransformPoint(body->members_[i]->shapeOffset()) * static_cast<float>(volume);
            weight += volume;
        }
        body->centerOfMass_ = weight > 0 ? t->InverseTransformPoint(sum / static_cast<float>(weight)) : Vector3::zero();
    }
    // Bullet places a body by its centre of mass, so the scaled distance from the transform is
    // kept here. WriteBack takes it off again.
    body->comOffset_ = Vector3::Scale(t->lossyScale(), body->centerOfMass_);
    const Vector3 origin = body->BodyOrigin(position, rotation);
    const Quaternion inverse = rotation.Inverse();
    for (size_t i = 0; i < shapes.size(); ++i) {
        Transform* mt = body->members_[i]->transform();
        // The world position relative to the body's origin, turned back by the body's rotation:
        // what Bullet wants for a child. Adding children in the order of members_ is what makes
        // ResolveCollider's index lookup right.
        Vector3 local = inverse * (mt->TransformPoint(body->members_[i]->shapeOffset()) - origin);
        compound.addChildShape(ToBullet(local, inverse * mt->rotation()), shapes[i]);
        body->members_[i]->syncedVersion_ = mt->version();
    }
    btRigidBody* bullet = body->body_.get();
    // A body without colliders still needs some shape to be simulated, so it gets the empty one.
    bullet->setCollisionShape(shapes.empty() ? static_cast<btCollisionShape*>(body->empty_.get()) : &compound);
    body->ApplyMassProperties();
    btTransform pose = ToBullet(origin, rotation);
    bullet->setWorldTransform(pose);
    // Set along with the pose so that Bullet does not read the jump between the two as motion.
    bullet->setInterpolationWorldTransform(pose);
    bullet->setFriction(body->members_.empty() ? 0.6f : body->members_.front()->friction());
    body->syncedVersion_ = t->version();
    body->compoundDirty_ = false;
    AddBodyToWorld(body);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* body) {
    // The flag guards against adding a body twice, and its counterpart below against removing one
    // that is not there.
    if (body->inWorld_) return;
    impl_->dynamics.addRigidBody(body->body_.get(), kAllFilter, kAllFilter);
    body->inWorld_ = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* body) {
    if (!body->inWorld_) return;
    impl_->dynamics.removeRigidBody(body->body_.get());
    body->inWorld_ = false;
}

void PhysicsWorld::ReinsertAll() {
    // Bullet asks the pair filter only for new pairs; re-adding everything asks it again.
    pairsStale_ = false;
    for (Collider* collider : colliders_)
        if (btCollisionObject* object = collider ? collider->object_.get() : nullptr) {
            // Removing an object drops its cached pairs; adding it back makes Bullet find them
            // anew and ask the filter about each.
            impl_->dynamics.removeCollisionObject(object);
            impl_->dynamics.addCollisionObject(object, kAllFilter, kAllFilter);
            if (!collider->attached_) Awaken(collider);
        }
    for (Rigidbody* body : bodies_)
        if (body->inWorld_) {
            RemoveBodyFromWorld(body);
            AddBodyToWorld(body);
        }
}

bool PhysicsWorld::SyncBodyMembers(Rigidbody* body) {
    // True when the compound no longer matches the colliders (moved, scaled, or re-parented).
    Transform* t = body->transform();
    // Untouched since the last step (the step's own moves are written back together with the
    // members'): nothing to compare, which is the case of every body at rest.
    if (!hierarchyChanged_ && t->version() == body->syncedVersion_ &&
        std::all_of(body->members_.begin(), body->members_.end(),
                    [](const Collider* member) { return member->transform()->version() == member->syncedVersion_; }))
        return false;
    const Quaternion rotation = t->rotation();
    const Vector3 origin = body->BodyOrigin(t->position(), rotation);
    const Quaternion inverse = rotation.Inverse();
    // A new scale or centre of mass moves the origin that the children are measured from, so none
    // of their poses can be kept.
    if (!(Vector3::Scale(t->lossyScale(), body->centerOfMass_) == body->comOffset_)) return true;
    for (size_t i = 0; i < body->members_.size(); ++i) {
        Collider* member = body->members_[i];
        Transform* mt = member->transform();
        if (mt->version() == member->syncedVersion_) continue;
        // Marked as seen before the tests below. If one of them fails, the rebuild that follows
        // writes the versions again anyway.
        member->syncedVersion_ = mt->version();
        if ((hierarchyChanged_ && FindBody(member) != body) || !(member->shapeScale_ == mt->lossyScale())) return true;
        Vector3 local = inverse * (mt->TransformPoint(member->shapeOffset()) - origin);
        btTransform pose = ToBullet(local, inverse * mt->rotation());
        // Compared with a tolerance, because a child carried along by its parent comes back with
        // rounding errors. An exact test would rebuild the body for those alone.
        if (!SamePose(pose, body->compound_->getChildTransform(static_cast<int>(i)))) return true;
    }
    return false;
}

void PhysicsWorld::SyncPoses() {
    btDiscreteDynamicsWorld& dynamics = impl_->dynamics;
    // Looking up a collider's body means climbing its parents, so the checks below do it just when
    // some hierarchy has changed since the last sync.
    hierarchyChanged_ = Transform::hierarchyVersion() != syncedHierarchy_;
    syncedHierarchy_ = Transform::hierarchyVersion();
    for (Rigidbody* body : bodies_) {
        Transform* t = body->transform();
        btRigidBody* bullet = body->body_.get();
        if (SyncBodyMembers(body)) {
            RebuildBody(body);  // places the body where its transform is
            bullet->activate(true);
        } else if (t->version() != body->syncedVersion_) {
            // Moved by game code: a teleport, keeping the velocity.
            btTransform pose = ToBullet(body->BodyOrigin(t->position(), t->rotation()), t->rotation());
            bullet->setWorldTransform(pose);
            bullet->setInterpolationWorldTransform(pose);
            bullet->activate(true);
            // Bullet is told not to refresh bounds by itself, and a query before the next step
            // would otherwise still find the body at its old place.
            if (body->inWorld_) dynamics.updateSingleAabb(bullet);
            body->syncedVersion_ = t->version();
        }
        if (body->movePosition_ || body->moveRotation_) {
            // Either half of the move may be missing; it is then filled in from the body's current
            // pose.
            Quaternion rotation = body->moveRotation_.value_or(body->rotation());
            Vector3 position = body->movePosition_.value_or(body->position());
            btTransform pose = ToBullet(body->BodyOrigin(position, rotation), rotation);
            bullet->setWorldTransform(pose);
            // A kinematic body gets its velocity from the move; a dynamic one keeps its own.
            if (!body->isKinematic_) bullet->setInterpolationWorldTransform(pose);
            bullet->activate(true);
            body->movePosition_.reset();
            body->moveRotation_.reset();
            // WriteBack skips kinematic bodies without this mark, and the transform would not
            // follow the move.
            body->moved_ = true;
        }
    }
    // The standalone objects: static colliders, triggers and meshes. Those under a body follow it
    // here, since the body's transform moves theirs.
    for (Collider* collider : colliders_) {
        btCollisionObject* object = collider ? collider->object_.get() : nullptr;
        if (!object) continue;
        Transform* t = collider->transform();
        if (t->version() == collider->syncedVersion_) continue;
        collider->syncedVersion_ = t->version();
        if ((hierarchyChanged_ && FindBody(collider) != collider->attached_) || !(collider->shapeScale_ == t->lossyScale())) {
            // A new parent body or scale needs a new Bullet object, so this is left to the second
            // Reconcile in Sync.
            collider->shapeDirty_ = true;
            structureDirty_ = true;
            continue;
        }
        object->setWorldTransform(ToBullet(t->TransformPoint(collider->shapeOffset()), t->rotation()));
        dynamics.updateSingleAabb(object);
        // A static collider moved into a resting body has to be seen by it, which two sleeping
        // objects would not manage.
        if (!collider->attached_) Awaken(collider);
    }
}

void PhysicsWorld::Awaken(Collider* collider) {
    // Awake for one step, so that sleeping bodies it now overlaps are seen; then asleep like Bullet's
    // own static bodies, so resting bodies cost nothing against it.
    collider->object_->forceActivationState(ACTIVE_TAG);
    // A collider moved twice between steps is listed twice. That does no harm: its state is set
    // twice, and Detach erases each entry for it.
    awakeStatics_.push_back(collider);
}

// ---- stepping ----

void PhysicsWorld::FixedStep(float deltaTime) {
    // Runs one step. Game code's changes go in before it, and the results are written to the
    // transforms before any handler is called, so handlers see the poses after the step.
    Sync();
    for (Rigidbody* body : bodies_) {
        // Taken before the solver changes it. ReportPairs uses it for the messages, so a ball that
        // hits a wall at speed 5 reports 5 and not the speed after the bounce.
        body->stepVelocity_ = body->velocity();
        // Lets WriteBack tell a body that fell asleep during this step, whose last move still
        // counts, from one that slept all through it.
        body->awakeBeforeStep_ = body->body_->isActive();
    }
    // Zero substeps makes Bullet advance once by exactly deltaTime, with no clock of its own and
    // no interpolation.
    impl_->dynamics.stepSimulation(deltaTime, 0, deltaTime);
    for (Collider* collider : awakeStatics_) collider->object_->forceActivationState(ISLAND_SLEEPING);
    awakeStatics_.clear();
    WriteBack();
    ReportPairs();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        // A kinematic body moves by its transform, so there is something to write just when a
        // requested move was applied in Sync.
        if (!body->inWorld_ || (body->isKinematic_ && !body->moved_)) continue;
        if (!body->isKinematic_ && !body->awakeBeforeStep_ && !body->body_->isActive()) continue;  // slept through
        body->moved_ = false;
        const btTransform& pose = body->body_->getWorldTransform();
        Quaternion rotation = FromBullet(pose.getRotation()).normalized();
        Transform* t = body->transform();
        body->stepFromPosition_ = t->position();
        body->stepFromRotation_ = t->rotation();
        // Takes off the centre of mass offset to get from Bullet's origin to the transform. With
        // an offset of (0, 1, 0), no rotation and the body at y = 5, the transform goes to y = 4.
        t->SetPositionAndRotation(FromBullet(pose.getOrigin()) - rotation * body->comOffset_, rotation);
        // Read after the write, so the next Sync does not mistake the step's own move for a
        // teleport and wake the body.
        body->syncedVersion_ = t->version();
        body->steppedVersion_ = body->syncedVersion_;
        body->steppedAt_ = Engine::Current().time().fixedTime;
        // Moving the body's transform carries the members along, so their versions are noted as
        // well.
        for (Collider* member : body->members_) member->syncedVersion_ = member->transform()->version();
    }
}

void PhysicsWorld::ReportPairs() {
    // One Bullet manifold holds the points of one collider pair (a compound has one per child).
    struct Touch {
        Pair pair;
        const btPersistentManifold* manifold;
        bool swapped;
    };
    std::vector<Pair> triggers;
    std::vector<Touch> touches;
    triggers.reserve(triggerPairs_.size() + 8);
    touches.reserve(contactPairs_.size() + 8);
    btDispatcher* dispatcher = impl_->dynamics.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        // Bullet keeps a manifold as soon as the bounds overlap, even when the shapes have no
        // point in common.
        if (count == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        Collider* c0 = ResolveCollider(manifold->getBody0(), first.m_index0);
        Collider* c1 = ResolveCollider(manifold->getBody1(), first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // A pair is stored with the lower instance ID first, so the same two colliders give the
        // same pair whichever way Bullet lists them. `swapped` is kept to turn the normals later.
        bool swapped = c1->GetInstanceID() < c0->GetInstanceID();
        Pair pair = swapped ? Pair{c1, c0} : Pair{c0, c1};
        if (c0->isTrigger() || c1->isTrigger()) {
            // Triggers report real overlap; Bullet also keeps points that are merely close.
            for (int j = 0; j < count; ++j)
                if (manifold->getContactPoint(j).getDistance() <= 0) {
                    triggers.push_back(pair);
                    break;
                }
        } else {
            touches.push_back({pair, manifold, swapped});
        }
    }
    auto less = [](const Pair& x, const Pair& y) { return PairLess(x.a, x.b, y.a, y.b); };
    auto same = [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; };
    std::sort(triggers.begin(), triggers.end(), less);
    // Two colliders can share several manifolds, and each must count once. Sorting has put equal
    // pairs side by side.
    triggers.erase(std::unique(triggers.begin(), triggers.end(), same), triggers.end());
    // Manifolds of the same pair end up next to each other and, as the sort is stable, in Bullet's
    // order.
    std::stable_sort(touches.begin(), touches.end(), [&](const Touch& x, const Touch& y) { return less(x.pair, y.pair); });
    std::vector<Pair> contactPairs;
    contactPairs.reserve(contactPairs_.size() + 8);
    for (const Touch& touch : touches)
        if (contactPairs.empty() || !same(contactPairs.back(), touch.pair)) contactPairs.push_back(touch.pair);
    // Needs contactPairs sorted, as it searches it by halves. The pairs it returns have no point
    // this step but do not count as parted yet.
    std::vector<Pair> lingering = StillTouching(contactPairs);
    const size_t touchingCount = contactPairs.size();
    contactPairs.insert(contactPairs.end(), lingering.begin(), lingering.end());
    // Both runs are sorted already, so merging them is enough to give diff the order it relies on.
    std::inplace_merge(contactPairs.begin(), contactPairs.begin() + static_cast<std::ptrdiff_t>(touchingCount),
                       contactPairs.end(), less);

    std::vector<Message> messages;
    auto velocityOf = [](const Collider* collider) {
        return collider->attached_ ? collider->attached_->stepVelocity_ : Vector3::zero();
    };
    // The reference it returns holds until the next add, which may move the vector's storage.
    auto add = [&](MessageKind kind, const Pair& pair) -> Message& {
        messages.push_back({kind, pair.a, pair.b, velocityOf(pair.a), velocityOf(pair.b), {}});
        return messages.back();
    };
    // Emits the pairs in `from` that are not in `minus`, in one pass over two sorted lists. With
    // {1, 2, 4} and {2, 3} it emits 1, skips 2, moves past 3 and emits 4.
    auto diff = [&](const std::vector<Pair>& from, const std::vector<Pair>& minus, auto&& emit) {
        size_t j = 0;
        for (const Pair& pair : from) {
            while (j < minus.size() && less(minus[j], pair)) ++j;
            if (j < minus.size() && same(minus[j], pair)) continue;
            emit(pair);
        }
    };
    // Exits are queued before enters, so a handler hears that one trigger was left before it hears
    // of the next.
    diff(triggerPairs_, triggers, [&](const Pair& p) { add(MessageKind::kTriggerExit, p); });
    diff(triggers, triggerPairs_, [&](const Pair& p) { add(MessageKind::kTriggerEnter, p); });
    diff(contactPairs_, contactPairs, [&](const Pair& p) { add(MessageKind::kCollisionExit, p); });
    // Moves forward only, as the new pairs come in the same order as the touches. The search for a
    // pair must end, because a lingering pair was in contactPairs_ already and is never new; each
    // pair that gets here has a touch.
    size_t next = 0;
    diff(contactPairs, contactPairs_, [&](const Pair& p) {
        Message& message = add(MessageKind::kCollisionEnter, p);
        while (!same(touches[next].pair, p)) ++next;
        for (; next < touches.size() && same(touches[next].pair, p); ++next) {
            const Touch& touch = touches[next];
            for (int j = 0; j < touch.manifold->getNumContacts(); ++j) {
                const btManifoldPoint& point = touch.manifold->getContactPoint(j);
                // Bullet's normal points from body 1 towards body 0.
                Vector3 normal = FromBullet(point.m_normalWorldOnB);
                ContactPoint contact;
                // Halfway between the points on the two surfaces, which differ when the shapes
                // overlap or are slightly apart.
                contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5);
                // It points towards body 0, whose collider is a unless the pair was swapped; then
                // it is turned to point towards a again.
                contact.normal = touch.swapped ? -normal : normal;
                contact.separation = static_cast<float>(point.getDistance());
                contact.thisCollider = p.a;
                contact.otherCollider = p.b;
                message.contacts.push_back(contact);
            }
        }
    });
    // Committed before delivery: a handler that hides a collider removes it from these.
    triggerPairs_ = std::move(triggers);
    // Lingering pairs are stored too, so a contact that comes back in time causes neither an exit
    // nor a second enter.
    contactPairs_ = std::move(contactPairs);
    Deliver(messages);
}

// Finds last step's contacts that have no point now but should not end yet, so that a jittering
// contact does not send exit and enter over and over. A pair stays while the shapes are close, and
// after that until kPartingSeconds have gone by.
std::vector<PhysicsWorld::Pair> PhysicsWorld::StillTouching(const std::vector<Pair>& touching) {
    auto same = [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; };
    auto less = [](const Pair& x, const Pair& y) { return PairLess(x.a, x.b, y.a, y.b); };
    const double now = Engine::Current().time().fixedTime;
    std::vector<Pair> lingering;
    std::vector<Parting> parting;
    for (const Pair& pair : contactPairs_) {
        if (std::binary_search(touching.begin(), touching.end(), pair, less)) continue;
        // Close pairs stay without a time limit. They are not put into `parting`, so a count begun
        // earlier is dropped and starts afresh if they move apart again.
        if (WithinPartingDistance(pair)) {
            lingering.push_back(pair);
            continue;
        }
        auto seen = std::find_if(parting_.begin(), parting_.end(), [&](const Parting& p) { return same(p.pair, pair); });
        // The first step apart starts the count. A pair first missed at 2.0 keeps 2.0 as its
        // start, and exits at the first step where now - 2.0 reaches kPartingSeconds.
        const double since = seen == parting_.end() ? now : seen->since;
        if (now - since >= kPartingSeconds) continue;  // parted: this pair exits
        lingering.push_back(pair);
        parting.push_back({pair, since});
    }
    // Replaced as a whole, which also forgets pairs that touch again or have just exited.
    parting_ = std::move(parting);
    return lingering;  // sorted, as contactPairs_ is
}

bool PhysicsWorld::WithinPartingDistance(const Pair& pair) {
    // The collider's own Bullet object and, on a body, its child index in the body's compound.
    auto locate = [](const Collider* collider, const btCollisionObject*& object, int& child) {
        child = -1;
        object = collider->object_.get();
        // Ends here with success for a collider that has its own object, and with failure for one
        // that is neither standalone nor on a body in the world.
        if (object || !collider->attached_ || !collider->attached_->inWorld_) return object != nullptr;
        const auto& members = collider->attached_->members_;
        auto at = std::find(members.begin(), members.end(), collider);
        if (at == members.end()) return false;
        object = collider->attached_->body_.get();
        child = static_cast<int>(at - members.begin());
        return true;
    };
    const btCollisionObject* objectA = nullptr;
    const btCollisionObject* objectB = nullptr;
    int childA = -1, childB = -1;
    // A side with no place in Bullet cannot be near anything, so the pair falls back to the time
    // limit.
    if (!locate(pair.a, objectA, childA) || !locate(pair.b, objectB, childB)) return false;

    struct Near : btCollisionWorld::ContactResultCallback {
        // Raises the distance at which Bullet still reports points, since by default shapes
        // slightly apart would give none.
        explicit Near(const Pair& wanted) : pair(wanted) { m_closestDistanceThreshold = kPartingDistance; }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                                 const btCollisionObjectWrapper* wrap1, int, int index1) override {
            Collider* c0 = ResolveCollider(wrap0->getCollisionObject(), index0);
            Collider* c1 = ResolveCollider(wrap1->getCollisionObject(), index1);
            // The test covers whole objects, and two bodies may hold many colliders each, so
            // points of other pairs have to be left out. Bullet may list the two sides either way
            // round.
            const bool ours = (c0 == pair.a && c1 == pair.b) || (c0 == pair.b && c1 == pair.a);
            if (ours && point.getDistance() < kPartingDistance) found = true;
            return 0;
        }
        const Pair& pair;
        bool found = false;
    } near(pair);
    impl_->dynamics.contactPairTest(const_cast<btCollisionObject*>(objectA), const_cast<btCollisionObject*>(objectB), near);
    return near.found;
}

// ---- queries ----

namespace {

struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, uint32_t mask, TriggerQuery query)
        : ClosestRayResultCallback(from, to), layerMask(mask), triggers(query) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's index in this field; for a standalone mesh it
        // is a triangle, which ResolveCollider ignores.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hit = PhysicsWorld::ResolveCollider(result.m_collisionObject, child);
        if (!hit || !(layerMask & LayerBit(LayerOf(hit))) || (hit->isTrigger() && triggers == TriggerQuery::kIgnore))
            return m_closestHitFraction;  // not this one: keep looking
        // Bullet reports only hits nearer than the closest fraction so far, so the last one
        // accepted is the nearest. The base call lowers that fraction, and a filtered collider
        // must not reach it or it would hide what lies behind.
        collider = hit;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    uint32_t layerMask;
    TriggerQuery triggers;
    Collider* collider = nullptr;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* probe_, uint32_t mask, TriggerQuery query)
        : probe(probe_), layerMask(mask), triggers(query) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Points can be reported for shapes that are near but apart, and those do not overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may put the probe on either side, so the collider and its child index are taken
        // from the other one.
        bool probeFirst = wrap0->getCollisionObject() == probe;
        Collider* hit = PhysicsWorld::ResolveCollider(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
                                                      probeFirst ? index1 : index0);
        if (!hit || !(layerMask & LayerBit(LayerOf(hit)))) return 0;
        if (hit->isTrigger() && triggers == TriggerQuery::kIgnore) return 0;
        found.push_back(hit);
        return 0;
    }

    const btCollisionObject* probe;
    uint32_t layerMask;
    TriggerQuery triggers;
    std::vector<Collider*> found;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, TriggerQuery triggers) {
    Vector3 dir = direction.normalized();
    // A zero direction has no ray to cast. Written as a negation, the second test also turns away
    // a NaN distance.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    Sync();
    float length = std::isfinite(maxDistance) ? maxDistance : kFarAway;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    FilteredRay ray(from, to, layerMask, triggers);
    impl_->dynamics.rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    hit.collider = ray.collider;
    hit.rigidbody = ray.collider->attached_;
    hit.point = FromBullet(ray.m_hitPointWorld);
    hit.normal = FromBullet(ray.m_hitNormalWorld).normalized();
    // The fraction is of the length actually cast: 0.2 of a 50-unit ray is 10. An infinite ray is
    // measured against kFarAway.
    hit.distance = static_cast<float>(ray.m_closestHitFraction) * length;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
    // Turns away negative and NaN radii. Zero is allowed and becomes a tiny sphere below, which
    // acts as a point test.
    if (!(radius >= 0)) return {};
    Sync();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world, so it can live on the stack and needs no removal.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector(&probe, layerMask, triggers);
    impl_->dynamics.contactTest(&probe, collector);
    auto byId = [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); };
    // One collider can be found at several points. Sorting by ID puts the repeats together for
    // unique and gives callers a repeatable order.
    std::sort(collector.found.begin(), collector.found.end(), byId);
    collector.found.erase(std::unique(collector.found.begin(), collector.found.end()), collector.found.end());
    return collector.found;
}

}  // namespace engine
