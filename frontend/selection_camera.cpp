/*
 * Eases this object's own transform toward the shown vehicle's position plus an offset on each
 * update, and sets the rotation outright. Nothing moves while the selection is unset or its index
 * has no vehicle.
 */
#include "frontend/selection_camera.h"

#include "core/math/quaternion.h"
#include "core/flow/time.h"
#include "frontend/vehicle_selection.h"

#include <algorithm>

namespace game {

void SelectionCamera::Start() { m_Transform = transform(); }

void SelectionCamera::Update() {
    if (!m_Transform || !characterSelection) return;
    const auto& vehicles = characterSelection->vehicles;
    const int index = characterSelection->currentVehicle;
    if (index < 0 || static_cast<size_t>(index) >= vehicles.size() || !vehicles[static_cast<size_t>(index)]) return;
    const engine::Vector3 target = vehicles[static_cast<size_t>(index)]->transform()->position() + offset;
    // The clamp keeps a long frame from overshooting: at speed 5, a frame of 0.1 s closes half the
    // gap and one of 0.2 s or more lands on the target.
    const float t = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vector3 position = m_Transform->position();
    m_Transform->SetPosition(position + (target - position) * t);
    constexpr float toDegrees = engine::Quaternion::kRadToDeg;
    m_Transform->SetRotation(engine::Quaternion::Euler(Rot * toDegrees));
}

}  // namespace game
