#pragma once

#include "core/scene/last_instance_wins.h"
#include "core/math/quaternion.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "core/scene/transform.h"
#include "core/math/vector3.h"
#include "frontend/showcase_camera.h"

namespace game {

// Drag-to-orbit camera that shows a vehicle outside a level: dragging turns it around its
// target, and it eases to the orientation and distance aimed at every frame.
class CameraRotate : public ShowcaseCamera, public engine::LastInstanceWins<CameraRotate> {
public:
    engine::Ref<engine::Transform> targetObject;  // created in front of the camera if unset
    engine::Vector3 targetOffset;
    float averageDistance = 5;
    float minDistance = 0.6f;
    float maxDistance = 20;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    float zoomDampening = 5;
    float xDeg = 0;  // yaw, degrees
    float yDeg = 0;  // pitch, degrees
    float currentDistance = 0;
    float desiredDistance = 0;
    engine::Quaternion currentRotation;
    engine::Quaternion desiredRotation;
    engine::Quaternion rotation;
    engine::Vector3 position;
    float idleSmooth = 0;
    bool isDragging = false;

    static constexpr float kFrameFactor = 0.02f;  // per frame, not scaled by the frame time
    static constexpr int kSetPosFrames = 20;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    engine::Transform* ShowcaseTarget() const override { return targetObject.get(); }

    void OnBeginDrag();
    void OnEndrag();
    void SetPos(float x, float y, float dd);
    static float ClampAngle(float angle, float min, float max);

private:
    void Init();
    void PlaceAroundTarget();
    engine::Routine SetPosCoroutine(float x, float y, float dd);
};

}  // namespace game
