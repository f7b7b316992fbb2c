/*
 * Switches off the path follower of each listed animal when the layout wakes, skipping empty
 * entries and animals without one; on request it logs what the layout's hierarchy still carries,
 * changing nothing.
 */
#include "gameplay/level_info.h"

#include "core/graphics/camera.h"
#include "core/system/logger.h"
#include "gameplay/level_links.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"

namespace game {

void LevelInfo::Awake() {
    for (const auto& animal : animals)
        if (animal)
            if (auto* follower = animal->GetComponent<platform::PathFollower>()) follower->SetEnabled(false);
}

void LevelInfo::CheckOK() const {
    const std::string& root = gameObject()->name();
    if (gameObject()->GetComponentInChildren<engine::Camera>(true))
        engine::Logger::Info(root + ": has a camera component");
    if (gameObject()->GetComponentInChildren<LevelVehicleController>(true))
        engine::Logger::Info(root + ": has a truck");
    // An unassigned parking point, or one whose own active flag is off, adds no line.
    if (parkingPoint && parkingPoint->activeSelf()) engine::Logger::Info(root + ":'s parking point is not disabled");
}

}  // namespace game
