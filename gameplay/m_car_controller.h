#pragma once

#include "core/scene/behaviour.h"
#include "core/math/color.h"
#include "core/scene/first_instance_wins.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "gameplay/effect_sounds.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
struct Collision;
}  // namespace engine

namespace platform {
class WaypointPath;
}

namespace game {

// Sits beside the vehicle physics controller on every vehicle template. It does not drive:
// it turns the vehicle's contacts with tagged volumes and obstacles into game events
// (parking holds, water, fail zones, voice prompts, finish line, barrier hits) and moves
// the vehicle's doors. The first one created is `instance`; another vehicle's rules keep
// working, unshared.
class M_CarController : public engine::Behaviour, public engine::FirstInstanceWins<M_CarController> {
public:
    bool isParked = false;   // a hold completed and boarding has not released the vehicle yet
    bool isloading = true;   // the next completed hold is the pick-up (true) or the drop-off
    engine::Ref<engine::Transform> cageObj;  // seated passengers ride under it
    std::vector<engine::Ref<engine::Transform>> animalPositions;  // seats, in boarding order
    engine::Ref<engine::GameObject> door1;
    engine::Ref<engine::GameObject> door2;
    bool Is2ndDoor = false;
    engine::Ref<engine::Transform> dooropnPos1;
    engine::Ref<engine::Transform> dooropnPos2;
    engine::Ref<engine::Transform> doorClosePos1;
    engine::Ref<engine::Transform> doorClosePos2;
    bool isDoorOpen = false;
    bool isDoorClose = false;
    engine::Ref<platform::WaypointPath> loadingPath;  // kept for the template; boarding finds its own path
    int count = 0;  // barrier hits this run
    engine::Ref<engine::GameObject> WaterParticles;

    static constexpr float kDoorStep = 0.1f;          // world units per frame
    static constexpr float kFillStep = 0.01f;         // fill per frame of a parking hold
    static constexpr float kFillDone = 0.99f;
    static constexpr float kPromptQuietSeconds = 3.0f;
    static constexpr float kFlashStepSeconds = 0.25f;
    static constexpr int kFlashes = 4;
    static constexpr int kHitsToFail = 4;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool isParkingHoldRunning() const { return parkingCoroutine.running(); }

private:
    // A barrier's own colour, kept while it flashes so that a hit during a flash still
    // ends on that colour.
    struct Flash {
        engine::Coroutine routine;
        engine::Color own;
    };

    void ParkingHold();
    void VoicePrompt(EffectSounds::Clip clip, const std::string& tag);
    void BarrierHit(engine::GameObject* barrier);
    void StartColorFlash(engine::GameObject* target);
    void MoveDoors(engine::Transform* target1, engine::Transform* target2);

    engine::Routine ParkingCoroutine();
    engine::Routine NavigationSoundCoroutine();
    engine::Routine ColorFlashCoroutine(engine::Ref<engine::MeshRenderer> renderer, engine::Color own);

    engine::Coroutine parkingCoroutine;
    bool isWaterEnter = false;
    bool isnavigationsound = false;
    std::map<uint64_t, Flash> flashes_;  // by renderer instance id
};

}  // namespace game
