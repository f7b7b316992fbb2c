/*
 * Turns what the vehicle touches into calls on the running mission or parking controller. The
 * trigger callbacks choose one rule by the zone's tag, and the controller is looked up at the
 * moment it is needed, so a rule without one logs a warning and does nothing more there. Work that
 * takes time runs in coroutines: the parking hold, the quiet time after a voice prompt and the
 * barrier flash. Their handles and flags are members, which is how a later contact can refuse,
 * cancel or restart what an earlier one began.
 */
#include "gameplay/m_car_controller.h"

#include "core/physics/collider.h"
#include "core/physics/collision.h"
#include "core/graphics/animator.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/input/action_input.h"
#include "core/input/input.h"
#include "core/system/logger.h"
#include "core/graphics/mesh_renderer.h"
#include "core/physics/rigidbody.h"
#include "core/scene/transform.h"
#include "core/math/vector3.h"
#include "gameplay/effect_sounds.h"
#include "gameplay/mission_events.h"
#include "gameplay/parking_events.h"
#include "progress/static_objects.h"

#include <cmath>
#include <memory>

namespace game {
namespace {

// Tags are compared as exact strings, so case and underscores must match the tags set on the
// scene's objects.
const std::string kTurnLeftTag = "turnleft";
const std::string kTurnRightTag = "turnright";
const std::string kStayForwardTag = "stayforward";
const std::string kFinishPointTag = "Finish_Point";
const std::string kHurdleCarTag = "HurdleCar";
const std::string kLevelFailTag = "LevelFail";
const std::string kWaterParticlesTag = "WaterParticles";
const std::string kCutSceneTag = "CutScene";
const std::string kBarrierTag = "Barrier";

// The controller a rule reports to; logs which rule found none.
template <class Controller>
Controller* Find(std::string_view kind, std::string_view rule) {
    // Asked for on each call rather than kept, because a controller can be destroyed during a run.
    // Callers have to test the result for null.
    Controller* controller = Controller::Current();
    if (!controller)
        engine::Logger::Warning("M_CarController: no " + std::string(kind) + " controller for " + std::string(rule));
    return controller;
}

MissionEvents* Mission(std::string_view rule) { return Find<MissionEvents>("mission", rule); }
ParkingEvents* Parking(std::string_view rule) { return Find<ParkingEvents>("parking", rule); }

// Switches the child and leaves the zone itself active, since the zone must still report the exit
// that hides the child again.
void SetFirstChildActive(engine::GameObject* object, bool active) {
    engine::Transform* t = object->transform();
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(active);
}

void MoveDoor(engine::GameObject* door, engine::Transform* target, float step) {
    if (!door || !target) return;
    engine::Transform* t = door->transform();
    // MoveTowards does not overshoot: with a step of 0.1, a door 0.25 away moves 0.1, 0.1 and
    // 0.05, then rests on the target.
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), target->position(), step));
}

}  // namespace

void M_CarController::Awake() { ClaimInstance(engine::Duplicate::Stays); }

void M_CarController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) {
        MissionEvents* mission = Mission("placing the vehicle at the unloading spot");
        engine::Transform* end = mission ? mission->TruckEndPos() : nullptr;
        if (end) transform()->SetPositionAndRotation(end->position(), end->rotation());
    }
    if (engine::ActionInput::Current().Down(engine::InputAction::Doors)) isDoorOpen = !isDoorOpen;

    // Doors move while exactly one of the two flags is set; with both or neither they stay where
    // they are.
    if (isDoorOpen && !isDoorClose) MoveDoors(dooropnPos1, dooropnPos2);
    if (isDoorClose && !isDoorOpen) MoveDoors(doorClosePos1, doorClosePos2);
}

void M_CarController::MoveDoors(engine::Transform* target1, engine::Transform* target2) {
    MoveDoor(door1, target1, kDoorStep);
    if (Is2ndDoor) MoveDoor(door2, target2, kDoorStep);
}

void M_CarController::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* zone = other->gameObject();
    const std::string& tag = zone->tag;
    if (tag == StaticObjects::AreaTriggerTag) {
        SetFirstChildActive(zone, true);
    } else if (tag == StaticObjects::WaterTag) {
        if (!isWaterEnter)
            if (MissionEvents* mission = Mission("water entry")) mission->WaterEnter();
    } else if (tag == kTurnLeftTag) {
        VoicePrompt(&SoundManager::turnleft, tag);
    } else if (tag == kTurnRightTag) {
        VoicePrompt(&SoundManager::turnright, tag);
    } else if (tag == kStayForwardTag) {
        VoicePrompt(&SoundManager::stayforward, tag);
    } else if (tag == kFinishPointTag) {
        if (ParkingEvents* parking = Parking("the finish line")) parking->MissionComplete();
    } else if (tag == kHurdleCarTag) {
        // The hurdle car's animation waits, with its animator disabled in the scene, until the
        // vehicle reaches it.
        if (auto* animator = zone->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    } else if (tag == StaticObjects::ParkingPointTag) {
        ParkingHold();
    } else if (tag == kLevelFailTag) {
        MissionEvents* mission = Mission("a fail zone");
        // The cause and the vehicle's position go in before the panel shows, the order
        // MissionEvents asks for.
        if (mission) mission->ExplainFailure(FailCause::Obstacle, transform()->position());
        if (engine::GameObject* panel = mission ? mission->MissionFailPanel() : nullptr) panel->SetActive(true);
    } else if (tag == kWaterParticlesTag) {
        if (WaterParticles) WaterParticles->SetActive(true);
    } else if (tag == kCutSceneTag) {
        if (MissionEvents* mission = Mission("a cutscene trigger")) mission->LevelCutScene();
        zone->SetActive(false);  // fires once
    }
}

void M_CarController::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* zone = other->gameObject();
    const std::string& tag = zone->tag;
    if (tag == StaticObjects::AreaTriggerTag) {
        SetFirstChildActive(zone, false);
    } else if (tag == StaticObjects::ParkingPointTag || tag == StaticObjects::PickPointTag) {
        MissionEvents* mission = Mission("leaving a parking zone");
        if (engine::Image* bar = mission ? mission->ParkingFillBar() : nullptr) {
            // The fill has to go back to zero here: ParkingCoroutine counts on from whatever the
            // bar holds and leaves it full, so a bar left at 0.50 would halve the next hold.
            bar->SetFillAmount(0);
            bar->gameObject()->SetActive(false);
        }
        // Clearing the handle is what lets ParkingHold start again on the next entry. After a
        // completed hold it is already empty.
        if (parkingCoroutine) {
            StopCoroutine(parkingCoroutine);
            parkingCoroutine = {};
        }
    }
    if (tag == kWaterParticlesTag && WaterParticles) WaterParticles->SetActive(false);
}

void M_CarController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(kBarrierTag)) BarrierHit(collision.gameObject);
}

void M_CarController::ParkingHold() {
    // Freezing comes before both checks, so an entry stops the vehicle even while isParked is set.
    // The checks then keep a second entry from starting another hold beside the running one.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (isParked) return;
    if (!parkingCoroutine) parkingCoroutine = StartCoroutine(ParkingCoroutine());
}

engine::Routine M_CarController::ParkingCoroutine() {
    MissionEvents* mission = Mission("a parking hold");
    engine::Image* bar = mission ? mission->ParkingFillBar() : nullptr;
    if (!bar) {
        engine::Logger::Warning("M_CarController: no parking fill bar; the hold cannot run");
        parkingCoroutine = {};
        co_return;
    }
    // Held as a Ref because the bar can be destroyed while the coroutine waits for the next frame;
    // the loop condition notices and ends.
    engine::Ref<engine::Image> fill = bar;
    fill->gameObject()->SetActive(true);
    // From an empty bar this takes 99 frames, 0.01 up to 0.99, or about 1.65 seconds at 60 frames
    // per second.
    while (fill && fill->fillAmount() < kFillDone) {
        // Kept in whole hundredths: summed float steps fall short of 0.99 and would add a frame.
        fill->SetFillAmount(std::round((fill->fillAmount() + kFillStep) * 100.0f) / 100.0f);
        co_await engine::NextFrame{};
    }
    // Both members are settled before the controller hears of the hold, so whatever TruckParked
    // does finds the vehicle parked and no hold running. The controller is looked up again because
    // many frames have passed since the first lookup.
    isParked = true;
    parkingCoroutine = {};
    if (MissionEvents* current = Mission("a completed parking hold")) current->TruckParked(isloading);
}

void M_CarController::VoicePrompt(EffectSounds::Clip clip, const std::string& tag) {
    // All three directions share one quiet time, and a prompt inside it is dropped, not queued:
    // after one at 0 s, one at 2 s stays silent and one at 3.5 s plays.
    if (!isnavigationsound) EffectSounds::PlayOnce(clip, tag);
    isnavigationsound = true;
    StartCoroutine(NavigationSoundCoroutine());
}

engine::Routine M_CarController::NavigationSoundCoroutine() {
    co_await engine::Seconds(kPromptQuietSeconds);
    isnavigationsound = false;
}

void M_CarController::BarrierHit(engine::GameObject* barrier) {
    // n is the number of earlier hits. Hits one to three have n = 0, 1, 2 and hide hearts 2, 1, 0,
    // the last marker first; the fourth brings count to 4 and fails the run.
    const int n = count++;
    if (n < 3) {
        ParkingEvents* parking = Parking("a barrier hit");
        if (engine::GameObject* heart = parking ? parking->Heart(2 - n) : nullptr) heart->SetActive(false);
    }
    // Tested for equality so that the run fails once; a fifth hit just flashes the barrier.
    if (count == kHitsToFail) {
        if (ParkingEvents* parking = Parking("the last barrier hit")) {
            parking->ExplainFailure(FailCause::Barriers, barrier->transform()->position());
            parking->MissionFail(0);
        }
    }
    StartColorFlash(barrier);
}

void M_CarController::StartColorFlash(engine::GameObject* target) {
    auto* renderer = target->GetComponentInChildren<engine::MeshRenderer>();
    if (!renderer || !renderer->material()) {
        engine::Logger::Warning("M_CarController: " + target->name() + " has no material to flash");
        // The coroutine normally plays the beep, so a barrier that cannot flash has to sound it
        // here.
        EffectSounds::PlayOnce(&SoundManager::beepClip, "beepClip");
        return;
    }
    // Entries stay after a flash ends, so each renderer gets its material copied once, on its
    // first hit. References into a std::map survive later insertions.
    auto [it, first] = flashes_.try_emplace(renderer->GetInstanceID());
    Flash& flash = it->second;
    if (first) {
        // The flash colours this object alone, not every object sharing its material.
        renderer->SetMaterial(std::make_shared<engine::Material>(*renderer->material()));
    }
    // A barrier hit in mid-flash may be red at this moment. Reading its colour now would store red
    // as its own, so the old flash is stopped and the stored colour put back instead.
    if (flash.routine) {
        StopCoroutine(flash.routine);
        renderer->material()->color = flash.own;
    } else {
        flash.own = renderer->material()->color;
    }
    flash.routine = StartCoroutine(ColorFlashCoroutine(renderer, flash.own));
}

engine::Routine M_CarController::ColorFlashCoroutine(engine::Ref<engine::MeshRenderer> renderer, engine::Color own) {
    EffectSounds::PlayOnce(&SoundManager::beepClip, "beepClip");
    const engine::Seconds step(kFlashStepSeconds);
    co_await step;
    // The opening wait, four red steps and three gaps between them make eight steps of 0.25 s, two
    // seconds in all. No wait follows the last restore.
    for (int i = 0; i < kFlashes; ++i) {
        // The barrier or its material may be gone after any wait, so both are tested again before
        // each colour change.
        if (!renderer || !renderer->material()) co_return;
        renderer->material()->color = engine::Color::red();
        co_await step;
        if (!renderer || !renderer->material()) co_return;
        renderer->material()->color = own;
        if (i + 1 < kFlashes) co_await step;
    }
}

}  // namespace game
