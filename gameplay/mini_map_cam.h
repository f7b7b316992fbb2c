#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"
#include "core/math/vector3.h"

namespace game {

// Keeps the minimap camera hovering above the vehicle; its downward view comes with the scene.
class MiniMapCam : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> player;  // the vehicle

    static constexpr float kHeight = 20;  // world units above the vehicle

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> m_Transform;
    engine::Vector3 pos;
};

}  // namespace game
