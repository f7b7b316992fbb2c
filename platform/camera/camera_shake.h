#pragma once

#include "core/scene/behaviour.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

namespace platform {

// Shakes the camera it sits on. Stress (0..1) rises with AddStress and falls linearly; the
// shake grows with stress squared, so small knocks stay subtle and crashes are violent. The
// shake is laid over the local pose other code gives the object, and once stress is back
// at 0 that pose is restored exactly.
class CameraShake : public engine::Behaviour {
public:
    float maxOffset = 0.3f;       // metres at full stress
    float maxAngle = 4.0f;        // degrees of pitch, yaw and roll at full stress
    float frequency = 15.0f;      // noise features per second
    float decayPerSecond = 1.0f;  // stress lost per second of game time

    void AddStress(float amount);
    float stress() const { return stress_; }

    void LateUpdate() override;
    // Listed while enabled (engine::ComponentRegistry), so whoever knocks something finds the
    // shake without walking the scenes.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Restore();

    float stress_ = 0;
    float noiseTime_ = 0;
    bool shaking_ = false;
    // The pose without shake, and what was last written over it.
    engine::Vector3 basePosition_;
    engine::Quaternion baseRotation_;
    engine::Vector3 shakenPosition_;
    engine::Quaternion shakenRotation_;
};

}  // namespace platform
