#include "platform/follow_camera.h"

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
    heading_ = HeadingDegrees(*followed);
    height_ = followed->position().y + height;
    Place();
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
    const float turn = std::remainder(HeadingDegrees(*followed) - heading_, 360.0f);
    heading_ = std::remainder(heading_ + turn * (1 - std::exp(-headingDamping * deltaTime)), 360.0f);
    height_ += (followed->position().y + height - height_) * (1 - std::exp(-heightDamping * deltaTime));
    Place();
}

void FollowCamera::Place() {
    const Vector3 focus = target->position();
    Vector3 position = focus - Quaternion::AngleAxis(heading_, Vector3::up()) * Vector3::forward() * distance;
    position.y = height_;
    transform()->SetPosition(position);
    transform()->LookAt(focus + Vector3::up() * lookHeight);
}

}  // namespace platform
