/*
 * Adds rotationSpeed on each Update without frame time, so turning follows the frame rate.
 */
#include "widgets/rotating_ui.h"

#include "core/scene/transform.h"

namespace game {

void RotatingUI::Update() { transform()->Rotate({0, 0, rotationSpeed}); }

}  // namespace game
