/*
 * Compares the marker's position with the reference's each frame and turns the result into a sign,
 * which scales the step added to the target's local scale. Subclasses change only the step.
 */
#include "widgets/setting_ui_scale.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/scene/transform.h"

namespace game {

int SettingUIScale::Direction() const {
    const engine::Vector3 p = transform()->position(), r = referenceObjectTransform->position();
    // Being level on one axis is enough to stop, and the comparison is exact.
    if (p.x == r.x || p.y == r.y) return 0;
    const bool right = p.x > r.x, above = p.y > r.y;
    // The marker's own quadrant, where the corner has not reached the reference yet, grows.
    const bool grow = scaleType == ScaleType::BottomLeft ? (right && above) : (!right && !above);
    // For BottomLeft with the reference at (3, 3), a marker at (5, 5) gives 1 and one at (5, 2)
    // gives -1.
    return grow ? 1 : -1;
}

void SettingUIScale::Update() {
    if (debugMode) {
        const engine::Vector3 p = transform()->position();
        engine::Logger::Error("SettingUIScale at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                              std::to_string(p.z) + ")");
    }
    if (!_enabled || !objectToScale || !referenceObjectTransform) return;
    const int direction = Direction();
    if (direction == 0) return;
    const engine::Vector3 step = Step(), scale = objectToScale->transform()->localScale();
    objectToScale->transform()->SetLocalScale(
        {scale.x + direction * step.x, scale.y + direction * step.y, scale.z + direction * step.z});
}

}  // namespace game
