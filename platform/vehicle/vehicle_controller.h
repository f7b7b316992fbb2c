#pragma once

#include "core/scene/behaviour.h"
#include "core/flow/event.h"
#include "core/math/quaternion.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"
#include "platform/vehicle/vehicle_data.h"
#include "platform/vehicle/vehicle_inputs.h"

#include <memory>
#include <optional>

namespace engine {
class PhysicsAction;
class RaycastVehicle;
class Rigidbody;
}  // namespace engine

namespace platform {

class VehicleControls;

enum class VehicleGear { kForward, kReverse };

// Drives its object as a car on the engine's raycast vehicle: the object's Rigidbody is the body,
// each wheel a suspension ray. Apply() fits body, mass and wheels to a vehicle file. Each
// frame it reads its VehicleControls (the `controls` reference, else those on its object);
// without any, it drives on whatever SetInputs gave it.
//
// Switched off (SetEnabled(false) or its object hidden) it leaves the physics alone: the body
// turns kinematic, so a carrier (a ferry, a tow truck) can parent it and take it along.
// Switched on again it is a dynamic body, at rest, wherever it then is.
class VehicleController : public engine::Behaviour {
public:
    VehicleController();
    ~VehicleController() override;

    engine::Ref<VehicleControls> controls;
    float coastBrake = 0.03f;      // share of the brake force rolling resistance and the engine give when coasting
    float topSpeedSteer = 0.35f;   // share of the steering angle left at top speed, so the bus stays steady
    float speedTaper = 0.12f;      // the engine fades over this top share of the speed limit
    float resetLift = 0.3f;        // metres above the ground a reset puts the vehicle

    // Adds the Rigidbody and the body BoxCollider when missing. Vehicles are built at unit scale.
    // Data without wheels or mass (not from a checked file) is logged and refused.
    bool Apply(const VehicleData& data);
    const VehicleData* data() const { return data_ ? &*data_ : nullptr; }

    void SetInputs(const VehicleInputs& inputs) { inputs_ = inputs; }
    const VehicleInputs& inputs() const { return inputs_; }

    // Upright where it is: keeps x, z and heading, sets it just above the ground below, at rest.
    void ResetVehicle();
    // Raised after every reset, so cameras and tests can follow.
    engine::Event<> onReset;

    float speedKmh() const;  // along its nose; negative while rolling backwards
    VehicleGear gear() const { return gear_; }
    void SetGear(VehicleGear gear) { gear_ = gear; }
    // How far the steered wheels are turned, -1 (full left) .. 1 (full right).
    float currentSteer() const;
    int wheelCount() const;
    int wheelsOnGround() const;
    // Where to draw a wheel, in world space.
    bool GetWheelPose(int index, engine::Vector3& position, engine::Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Build();
    void Attach();
    void RemoveAction();
    void Step(float deltaTime);  // called inside each physics step, while attached
    engine::Rigidbody* body() const;

    std::optional<VehicleData> data_;
    std::unique_ptr<engine::RaycastVehicle> vehicle_;
    std::unique_ptr<engine::PhysicsAction> action_;  // while attached: steps vehicle_ with the world
    int driveWheels_ = 0;
    engine::Ref<engine::Rigidbody> body_;
    VehicleInputs inputs_;
    VehicleGear gear_ = VehicleGear::kForward;
    float steerAngle_ = 0;  // degrees of the steered wheels, positive right
    bool madeKinematic_ = false;
};

}  // namespace platform
