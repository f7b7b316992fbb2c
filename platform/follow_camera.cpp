#include "platform/follow_camera.h"

#include "core/motion_smoothing.h"
#include "core/quaternion.h"
#include "core/time.h"
#include "platform/heading.h"

#include <cmath>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

void FollowCamera::Snap() {
    engine::Transform* followed = target.get();
    followed_ = followed;
    if (!followed) return;
    // Where the target is drawn, so the view moves as smoothly as the picture of it.
    const auto shown = engine::MotionSmoothing::DisplayPose(*followed);
    heading_ = HeadingDegrees(shown.rotation);
    height_ = shown.position.y + height;
    Place(shown.position);
}

void FollowCamera::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) {
        followed_.reset();
        return;
    }
    if (followed != followed_.get()) {
        Snap();
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    if (!(deltaTime > 0)) return;
    const auto shown = engine::MotionSmoothing::DisplayPose(*followed);
    const float turn = std::remainder(HeadingDegrees(shown.rotation) - heading_, 360.0f);
    heading_ = std::remainder(heading_ + turn * (1 - std::exp(-headingDamping * deltaTime)), 360.0f);
    height_ += (shown.position.y + height - height_) * (1 - std::exp(-heightDamping * deltaTime));
    Place(shown.position);
}

void FollowCamera::Place(const Vector3& focus) {
    Vector3 position = focus - Quaternion::AngleAxis(heading_, Vector3::up()) * Vector3::forward() * distance;
    position.y = height_;
    transform()->SetPosition(position);
    transform()->LookAt(focus + Vector3::up() * lookHeight);
}

}  // namespace platform
