/*
 * Start picks the target once, replacing any set beforehand, and Update then swings this object
 * around it a little each frame. When Start finds none, it logs a warning and Update does nothing.
 */
#include "gameplay/slow_mo_camera.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/math/quaternion.h"
#include "core/flow/time.h"
#include "core/scene/transform.h"
#include "gameplay/mission_events.h"
#include "frontend/showcase_camera.h"

namespace game {

void SlowMoCamera::Start() {
    if (inGameplay) {
        MissionEvents* mission = MissionEvents::Current();
        engine::GameObject* vehicle = mission ? mission->VehicleObj() : nullptr;
        target = vehicle ? vehicle->transform() : nullptr;
    } else {
        auto* showcase = GetComponent<ShowcaseCamera>();
        target = showcase ? showcase->ShowcaseTarget() : nullptr;
    }
    if (!target) engine::Logger::Warning("SlowMoCamera: nothing to circle on " + gameObject()->name());
}

void SlowMoCamera::Update() {
    if (!target) return;
    engine::Transform* self = transform();
    const engine::Vector3 pivot = target->position();
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(speed * engine::Time::deltaTime(), engine::Vector3::up());
    // Turning the offset from the pivot, not the position itself, keeps distance and height; at
    // speed 10 a 0.02 second frame turns it 0.2 degrees.
    self->SetPositionAndRotation(pivot + turn * (self->position() - pivot), turn * self->rotation());
    self->LookAt(pivot);
}

}  // namespace game
