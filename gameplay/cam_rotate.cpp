/*
 * Turns a target about the vertical axis, by dragging or on its own while no pointer is held, and
 * eases a camera's rotation after it. Update eases before it turns the target, so the camera works
 * towards the rotation left by the previous frame.
 */
#include "gameplay/cam_rotate.h"

#include "core/input/input.h"
#include "core/math/quaternion.h"
#include "core/flow/time.h"
#include "core/scene/transform.h"

namespace game {
namespace {

// The primary pointer is the first finger on a touch screen, else the left mouse button.
struct Pointer {
    bool down = false;
    bool held = false;
    engine::Vector3 position;
};

Pointer ReadPointer() {
    if (engine::Input::touchCount() > 0) {
        engine::Touch touch = engine::Input::GetTouch(0);
        // A touch in its last frame counts as not held, so the automatic turn resumes in that same
        // frame.
        bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        return {touch.phase == engine::TouchPhase::Began, !ended, {touch.position.x, touch.position.y, 0}};
    }
    engine::Vector2 mouse = engine::Input::mousePosition();
    return {engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0), {mouse.x, mouse.y, 0}};
}

void TurnAboutVertical(engine::Transform* t, float degrees) { t->Rotate({0, degrees, 0}, true); }

}  // namespace

void CamRotate::Update() {
    const float dt = engine::Time::deltaTime();
    if (camObj && target)
        camObj->SetRotation(engine::Quaternion::Slerp(camObj->rotation(), target->rotation(), kFollowRate * dt));
    if (!target) return;

    Pointer pointer = ReadPointer();
    if (pointer.down) {
        // A press only records its position; otherwise the first drag would be measured from where
        // the previous one ended and the target would jump.
        prevPos = pointer.position;
    } else if (pointer.held) {
        // A move of kPixelsPerDegree pixels turns the target one degree. It is not scaled by dt
        // because the difference already covers just this frame.
        TurnAboutVertical(target, (pointer.position.x - prevPos.x) / kPixelsPerDegree);
        prevPos = pointer.position;
    } else {
        TurnAboutVertical(target, speed * dt);
    }
}

}  // namespace game
