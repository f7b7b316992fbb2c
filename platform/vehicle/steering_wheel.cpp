#include "platform/vehicle/steering_wheel.h"

#include "core/scene/game_object.h"
#include "core/math/quaternion.h"
#include "core/ui/rect_transform.h"
#include "core/flow/time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SteeringWheel::SetAngle(float degrees) {
    if (!std::isfinite(degrees)) return;
    angle_ = std::clamp(degrees, -maxAngle, maxAngle);
    ShowAngle();
}

void SteeringWheel::Update() {
    if (pressed() || angle_ == 0) return;
    const float step = returnSpeed * engine::Time::unscaledDeltaTime();
    SetAngle(std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_));
}

void SteeringWheel::OnPointerDown(engine::Vector2 screenPoint) {
    haveLastPointer_ = PointerAngle(screenPoint, lastPointer_);
}

void SteeringWheel::OnDrag(engine::Vector2 screenPoint) {
    float pointer = 0;
    if (!PointerAngle(screenPoint, pointer)) return;
    if (haveLastPointer_) {
        // The short way round, so a finger crossing the wheel's left side does not jump a turn.
        float delta = std::remainder(pointer - lastPointer_, 360.0f);
        SetAngle(angle_ - delta);
    }
    lastPointer_ = pointer;
    haveLastPointer_ = true;
}

bool SteeringWheel::PointerAngle(engine::Vector2 screenPoint, float& degrees) const {
    const engine::Vector2 offset = screenPoint - engine::RectTransform::Ensure(gameObject())->GetWorldRect().center();
    if (offset.magnitude() < deadRadius) return false;
    degrees = std::atan2(offset.y, offset.x) * engine::Quaternion::kRadToDeg;
    return true;
}

void SteeringWheel::ShowAngle() {
    transform()->SetLocalRotation(engine::Quaternion::AngleAxis(-angle_, engine::Vector3::forward()));
    if (!rimMark) return;
    // Layout ignores rotation, so the mark is placed round the centre by hand: clockwise from the top.
    const float radians = angle_ * engine::Quaternion::kDegToRad;
    rimMark->anchoredPosition = {rimRadius * std::sin(radians), rimRadius * std::cos(radians)};
}

}  // namespace platform
