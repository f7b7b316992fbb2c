/*
 * Frees a prop as a physical body when the player's vehicle touches it, then puts it back after a
 * delay. Start records the pose and the colliders that the restore relies on. Either contact event
 * leads to KnockOver, which adds the rigidbody and schedules DestroyRigidbody by name. The `rb`
 * reference doubles as the knocked-over flag, so further contacts do nothing while it is set.
 */
#include "gameplay/prop_script.h"

#include "core/physics/collider.h"
#include "core/physics/collision.h"
#include "core/scene/component_registry.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/physics/rigidbody.h"
#include "core/scene/transform.h"
#include "gameplay/effect_sounds.h"
#include "gameplay/player_vehicle.h"
#include "platform/camera/camera_shake.h"
#include "platform/device/haptics.h"

namespace game {

// KnockOver schedules the restore by this same string, so the two must match.
PropScript::PropScript() { RegisterInvokable("DestroyRigidbody", &PropScript::DestroyRigidbody); }

void PropScript::Start() {
    startPos = transform()->position();
    startRot = transform()->rotation();
    // A repeated Start would otherwise list the colliders twice.
    m_colliders.clear();
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        m_colliders.emplace_back(collider);
}

void PropScript::OnTriggerEnter(engine::Collider* other) {
    if (!rb && PlayerVehicle::Is(other)) KnockOver(true);
}

void PropScript::OnCollisionEnter(const engine::Collision& collision) {
    if (!rb && PlayerVehicle::Is(collision)) KnockOver(false);
}

void PropScript::KnockOver(bool withSound) {
    rb = gameObject()->AddComponent<engine::Rigidbody>();
    Invoke("DestroyRigidbody", kRestoreDelaySeconds);
    // From the enabled shakes' list: a walk of the scenes costs a whole level's props per knock.
    if (auto* shake = engine::ComponentRegistry<platform::CameraShake>::First()) shake->AddStress(kShakeStress);
    else engine::Logger::Warning("PropScript: no camera shake to knock " + gameObject()->name());
    if (withSound) EffectSounds::PlayOnce(&SoundManager::hitClip, "hitClip");
    platform::Haptics::HeavyImpact();
    // As triggers the colliders would let the freed body fall through the ground.
    for (const auto& collider : m_colliders)
        if (collider) collider->SetIsTrigger(false);
}

void PropScript::DestroyRigidbody() {
    transform()->SetPositionAndRotation(startPos, startRot);
    if (rb) engine::Object::Destroy(rb.get());
    for (const auto& collider : m_colliders)
        if (collider) collider->SetIsTrigger(true);
}

}  // namespace game
