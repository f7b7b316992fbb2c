#pragma once

#include <functional>
#include <memory>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Game code run inside every physics step, as one of the step's own actions: after the
// bodies moved and their contacts were solved, before resting bodies fall asleep. A vehicle
// on its wheels steps this way, in lockstep with the world and with exactly its delta.
//
// Made by Rigidbody::AddPhysicsAction and owned by whoever asked. The step runs while the
// handle lives, its Rigidbody lives and the body is in the world. Destroying the handle or
// the body (or its object) ends it for good, whichever comes first: the step is never
// called after.
class PhysicsAction {
public:
    using Step = std::function<void(float deltaTime)>;

    ~PhysicsAction();
    PhysicsAction(const PhysicsAction&) = delete;
    PhysicsAction& operator=(const PhysicsAction&) = delete;

    // The body it acts on; null once that is gone.
    Rigidbody* body() const { return body_; }
    // Joined to a world's steps: false once the body or the world went away.
    bool attached() const { return world_ != nullptr; }

private:
    friend class Rigidbody;
    friend class PhysicsWorld;
    struct Hook;  // what the Bullet world calls

    PhysicsAction(Rigidbody& body, PhysicsWorld& world, Step step);
    void Run(float deltaTime);
    void Detach();  // out of the world's steps, for good

    Rigidbody* body_;
    PhysicsWorld* world_;
    Step step_;
    std::unique_ptr<Hook> hook_;
};

}  // namespace engine
