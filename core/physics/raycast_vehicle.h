#pragma once

#include "core/math/vector3.h"

#include <memory>

namespace engine {

class Rigidbody;

// A Rigidbody held up by wheels on suspension rays and driven through their grip, in the
// engine's axes (x right, y up, z forward): each wheel hangs straight down from its mount
// and rolls about x. Game code sets each wheel's steering, engine force and brake, and
// calls Update once per physics step (from a PhysicsAction on the same body).
//
// Made for a living body; once that body is destroyed the vehicle stops touching it and
// every query answers as for a vehicle without ground.
class RaycastVehicle {
public:
    struct Tuning {
        float suspensionStiffness = 5.88f;
        float suspensionCompression = 0.83f;  // damping while the spring shortens, scaled by mass
        float suspensionDamping = 0.88f;      // damping while it lengthens, scaled by mass
        float maxSuspensionTravelCm = 500;
        float frictionSlip = 10.5f;
        float maxSuspensionForce = 6000;
    };
    struct Wheel {
        Vector3 mount;  // top of the spring, from the body's centre of mass, in its frame
        float restLength = 0;
        float radius = 0;
        bool steered = false;
        float rollInfluence = 0.1f;
    };
    // Where a wheel is drawn: its centre in world space and its angles, radians.
    struct WheelPose {
        Vector3 centre;
        float steering = 0;
        float rotation = 0;
    };

    RaycastVehicle(Rigidbody& body, const Tuning& tuning);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    void AddWheel(const Wheel& wheel);
    int wheelCount() const;

    void SetSteering(int wheel, float radians);
    void SetEngineForce(int wheel, float force);
    void SetBrake(int wheel, float impulse);  // per step; only while no engine force drives the wheel

    // One physics step: casts the rays, pushes the body on its springs and by its grip.
    void Update(float deltaTime);
    // Springs at rest length, as after a teleport.
    void ResetSuspension();

    // The body's speed along its forward axis, m/s.
    float forwardSpeed() const;
    // Whether the wheel's ray met the ground at the last Update.
    bool WheelOnGround(int wheel) const;
    // From the last Update's ray: a pose update of its own would clear the contact state.
    WheelPose PoseOf(int wheel) const;
    // The nearest solid ground along from → to, as the wheels see it (never the body itself
    // nor a trigger volume).
    bool CastGround(const Vector3& from, const Vector3& to, Vector3& hitPoint) const;

private:
    struct Parts;
    bool BodyAlive() const;

    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
