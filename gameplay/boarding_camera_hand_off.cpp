/*
 * Switches the boarding camera from its fixed cutscene pose to chasing the vehicle. OnEnable
 * records the pose and the vehicle's position, LateUpdate measures from that position until it
 * enables the follower, and OnDisable puts the pose back. The follower's enabled flag is the only
 * record of whether the hand-off has happened.
 */
#include "gameplay/boarding_camera_hand_off.h"

#include "core/scene/game_object.h"
#include "core/scene/transform.h"
#include "gameplay/m_car_controller.h"

namespace game {

namespace {

engine::Transform* Vehicle() {
    M_CarController* car = M_CarController::instance.get();
    return car ? car->transform() : nullptr;
}

}  // namespace

void BoardingCameraHandOff::Awake() {
    follower_ = gameObject()->GetComponent<platform::FollowCamera>();
    if (!follower_) follower_ = gameObject()->AddComponent<platform::FollowCamera>();
    // Must start disabled: following() reads this flag, and LateUpdate would return early and
    // never set a target.
    follower_->SetEnabled(false);
}

void BoardingCameraHandOff::OnEnable() {
    cutscenePosition_ = transform()->position();
    cutsceneRotation_ = transform()->rotation();
    engine::Transform* vehicle = Vehicle();
    vehicleSeen_ = vehicle != nullptr;
    if (vehicle) vehicleAtStart_ = vehicle->position();
}

void BoardingCameraHandOff::OnDisable() {
    // Before a hand-off there is no follower to stop and no pose to restore.
    if (!following()) return;
    follower_->SetEnabled(false);
    follower_->target = nullptr;
    transform()->SetPositionAndRotation(cutscenePosition_, cutsceneRotation_);
}

void BoardingCameraHandOff::LateUpdate() {
    if (following() || !follower_) return;
    M_CarController* car = M_CarController::instance.get();
    if (!car || car->isParked) return;  // still boarding: the cutscene picture stays
    engine::Transform* vehicle = car->transform();
    if (!vehicleSeen_) {  // the vehicle came after the rig was shown
        vehicleSeen_ = true;
        vehicleAtStart_ = vehicle->position();
        return;
    }
    // Straight-line distance from the recorded start: with startDistance 1, a vehicle 0.6 away
    // keeps the cutscene picture and one 1.2 away starts the chase.
    if (engine::Vector3::Distance(vehicle->position(), vehicleAtStart_) < startDistance) return;
    follower_->target = vehicle;
    follower_->SetEnabled(true);
    follower_->Snap();
}

}  // namespace game
