#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "core/transform.h"
#include "core/vector3.h"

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
