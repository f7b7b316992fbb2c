#pragma once

#include "core/ui/rect_transform.h"
#include "core/scene/ref.h"
#include "core/ui/selectable.h"
#include "core/math/vector2.h"

namespace platform {

// An on-screen steering wheel turned by dragging a finger round its centre. Clockwise is
// a right turn; let go, it springs back to straight. The element's own rotation shows the
// turn (about z, counter-clockwise positive), and a mark on its rim, if it has one, goes
// round with it: the UI painter draws boxes upright, so the mark is what a player sees turn.
class SteeringWheel : public engine::Selectable {
public:
    engine::Ref<engine::RectTransform> rimMark;  // a child, at the top of the rim when straight
    float rimRadius = 0;                         // canvas units from the centre to the mark

    float maxAngle = 270.0f;     // wheel degrees each way at full lock
    float returnSpeed = 540.0f;  // degrees per second back to centre once let go
    float deadRadius = 8.0f;     // pixels round the centre where the finger's angle is too jumpy to use

    float angle() const { return angle_; }          // degrees, positive clockwise (right)
    float steer() const { return angle_ / maxAngle; }  // -1..1
    void SetAngle(float degrees);

    void Update() override;

protected:
    void OnPointerDown(engine::Vector2 screenPoint) override;
    void OnDrag(engine::Vector2 screenPoint) override;

private:
    // Direction of the point from the wheel's centre, degrees counter-clockwise; false inside the dead radius.
    bool PointerAngle(engine::Vector2 screenPoint, float& degrees) const;
    void ShowAngle();

    float angle_ = 0;
    float lastPointer_ = 0;
    bool haveLastPointer_ = false;
};

}  // namespace platform
