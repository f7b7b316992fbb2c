#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

// A marker at a corner of `objectToScale` that grows or shrinks the object, a step a frame,
// until the marker reaches `referenceObjectTransform` (then the size rocks by one step round
// it). SettingUIScale steps by 0.01 on every axis; SettingUIScale1 by its scaleVector.
class SettingUIScale : public engine::Behaviour {
public:
    enum class ScaleType { BottomLeft = 0, TopRight = 1 };

    bool _enabled = true;
    bool debugMode = false;
    engine::Ref<engine::GameObject> objectToScale;
    ScaleType scaleType = ScaleType::BottomLeft;
    engine::Ref<engine::Transform> referenceObjectTransform;

    void Update() override;

protected:
    virtual engine::Vector3 Step() const { return {0.01f, 0.01f, 0.01f}; }
    // +1 grow, -1 shrink, 0 leave (a coordinate level with the reference's).
    int Direction() const;
};

class SettingUIScale1 : public SettingUIScale {
public:
    engine::Vector3 scaleVector{0.01f, 0.01f, 0.01f};

protected:
    engine::Vector3 Step() const override { return scaleVector; }
};

}  // namespace game
