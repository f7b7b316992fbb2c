/*
 * Fails the current mission when the player's vehicle leaves this trigger, giving the cause and
 * place before the failure itself; other colliders are ignored, and without a mission only a
 * warning is logged.
 */
#include "gameplay/item_script.h"

#include "core/physics/collider.h"
#include "core/system/logger.h"
#include "core/scene/transform.h"
#include "gameplay/mission_events.h"
#include "gameplay/player_vehicle.h"

namespace game {

void ItemScript::OnTriggerExit(engine::Collider* other) {
    if (!PlayerVehicle::Is(other)) return;
    MissionEvents* mission = MissionEvents::Current();
    if (!mission) {
        engine::Logger::Warning("ItemScript: the vehicle left the boundary but there is no mission controller");
        return;
    }
    mission->ExplainFailure(FailCause::Boundary, other->transform()->position());
    mission->MissionFail(0);
}

}  // namespace game
