#pragma once

#include "core/scene/behaviour.h"
#include "core/math/quaternion.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"
#include "platform/camera/follow_camera.h"

namespace game {

// On the boarding camera. The passengers are seated after a few seconds but the follow
// camera comes back only later; a player who drives off in between would steer by a fixed
// cutscene picture. Once boarding has released the vehicle and it has moved off, this
// camera chases it as the follow camera does, so the return of the follow camera changes
// nothing on screen. Each time the rig is shown again it starts from its cutscene pose.
class BoardingCameraHandOff : public engine::Behaviour {
public:
    float startDistance = 1.0f;  // metres the released vehicle moves before the view follows it

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool following() const { return follower_ && follower_->enabled(); }

private:
    engine::Ref<platform::FollowCamera> follower_;
    engine::Vector3 cutscenePosition_;
    engine::Quaternion cutsceneRotation_;
    engine::Vector3 vehicleAtStart_;
    bool vehicleSeen_ = false;
};

}  // namespace game
