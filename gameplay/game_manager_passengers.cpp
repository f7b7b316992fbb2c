// The two passenger stops (boarding at the pick-up, unloading at the drop-off) and the
// mid-route cutscene.
#include "gameplay/game_manager.h"

#include "core/graphics/animator.h"
#include "core/system/logger.h"
#include "core/math/quaternion.h"
#include "core/physics/rigidbody.h"
#include "core/flow/time.h"
#include "gameplay/level_guidance.h"
#include "gameplay/nav_mesh_path_draw.h"
#include "platform/vehicle/move_animation_switch.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/waypoint_path.h"

#include <cmath>

namespace game {

using engine::Time;

namespace {

// Entry k of a per-passenger list, or none when the layout lists fewer.
template <class T>
engine::Ref<T> Entry(const std::vector<engine::Ref<T>>& list, size_t k) {
    // Returns an empty Ref past the end, so layouts may list fewer places than passengers.
    return k < list.size() ? list[k] : engine::Ref<T>();
}

engine::Animator* AnimatorOf(engine::GameObject* figure) {
    return figure ? figure->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void SetKinematic(engine::Rigidbody* body, bool kinematic) {
    if (body) body->SetIsKinematic(kinematic);
}

}  // namespace

// Serves both stops: loading means the pick-up, where the door button appears and boarding waits
// for its press, while the drop-off starts its coroutine at once.
void GameManager::TruckParked(bool loading) {
    if (isGameOver) return;  // the result overlay is up; no stop starts any more
    ZoneReached();
    if (!loading) {
        StartCoroutine(UnloadingCutScene());
        return;
    }
    SetShown(doorButton, true);
    if (CarController* car = CarController::instance.get()) car->isloading = false;
    SetShown(levelInfo->pickUpPoint, false);
    SetShown(levelInfo->starttoPick, false);
    SetShown(levelInfo->picktodrop, true);
    if (parkingFillBar) parkingFillBar->gameObject()->SetActive(false);
}

// Boarding runs as a chain: StartWalking sends one passenger, whose waypoint events send the next
// through NextStart and seat the arrivals through AssignPosition, until the last one seated calls
// FinishBoarding.
void GameManager::CutScene() {
    if (!vehicleObj || !levelInfo) return;
    // The bus is moved before SetParent hangs the passengers on it; as its children they would be
    // carried along by the move.
    Place(vehicleObj, levelInfo->truckCutsecenePos);
    // Holds the bus still for the whole boarding; FinishBoarding releases it.
    SetKinematic(VehicleBody(), true);
    SetShown(gameplayPanel, false);
    SetShown(levelInfo->camStartPos, true);
    if (engine::GameObject* camera = FollowCameraObject()) camera->SetActive(false);
    SetParent();
    Invoke("LaunchProjectile", kCameraReturnSeconds);
    if (levelInfo->animals.empty()) {
        FinishBoarding();  // nobody to wait for
        return;
    }
    boarding_ = true;
    StartWalking(i);
}

// Each AssignPosition call moves j on by one and the last one clears boarding_, so the loop ends
// with everyone seated.
void GameManager::SkipBoarding() {
    // Everyone still walking or waiting takes their seat, in order, as if they had arrived.
    while (boarding_ && j < static_cast<int>(levelInfo->animals.size())) AssignPosition();
    // The camera comes back now. Left pending, the timer could switch cameras again later, even in
    // the middle of the drop-off.
    CancelInvoke("LaunchProjectile");
    LaunchProjectile();
}

void GameManager::SetParent() {
    engine::Transform* cage = carController ? carController->cageObj.get() : nullptr;
    if (!cage) {
        engine::Logger::Error("Vehicle '" + vehicleObj->name() + "' has no cage for its passengers");
        return;
    }
    for (const auto& animal : levelInfo->animals)
        if (animal) animal->transform()->SetParent(cage);
}

void GameManager::StartWalking(int passenger) {
    engine::GameObject* figure = Entry(levelInfo->animals, static_cast<size_t>(passenger)).get();
    auto* follower = figure ? figure->GetComponent<platform::PathFollower>() : nullptr;
    auto* path = vehicleObj->GetComponentInChildren<platform::WaypointPath>(true);
    // The path must have at least one point, or the last index computed below would be -1.
    if (!follower || !path || path->Points().empty()) {
        engine::Logger::Error("Passenger " + std::to_string(passenger) + " cannot board: " +
                              (!follower ? "it has no path follower" : "the vehicle has no boarding path"));
        return;
    }
    follower->AssignPath(path);
    follower->SetEnabled(true);
    follower->StartFollowing();
    // With five points the last index is 4, and reaching it seats a passenger.
    const int last = static_cast<int>(path->Points().size()) - 1;
    // The listener holds a Ref, not a bare pointer, so a waypoint event arriving after this level
    // is gone is dropped.
    engine::Ref<GameManager> self(this);
    follower->onWaypointReached.AddListener([self, last](int waypoint) {
        if (!self) return;
        if (waypoint == self->eventNo) self->NextStart();
        if (waypoint == last) self->AssignPosition();
    });
}

// With three passengers the calls at i = 0 and 1 send the second and third; at i = 2 nobody is
// left and the call does nothing.
void GameManager::NextStart() {
    if (i + 1 >= static_cast<int>(levelInfo->animals.size())) return;
    ++i;
    StartWalking(i);
}

// Seats the passenger at index j, not the one that raised the event. The two agree as long as
// passengers arrive in list order, which sharing one path and setting out in turn is meant to
// give.
void GameManager::AssignPosition() {
    const int passengers = static_cast<int>(levelInfo->animals.size());
    // Arrival events after everyone is seated, such as after a skip, end here and do not finish
    // boarding twice.
    if (j >= passengers) return;
    if (engine::GameObject* figure = levelInfo->animals[static_cast<size_t>(j)].get()) {
        if (auto* follower = figure->GetComponent<platform::PathFollower>()) {
            // The follower is stopped before the figure is placed, or it could go on pulling the
            // passenger along the path and out of the seat.
            follower->StopFollowing();
            follower->SetEnabled(false);
        }
        if (auto* walking = figure->GetComponentInChildren<platform::MoveAnimationSwitch>(true)) walking->SetMoving(false);
        Place(figure, carController ? Entry(carController->animalPositions, static_cast<size_t>(j)) : nullptr);
        if (engine::Animator* animator = AnimatorOf(figure)) animator->Play("Sittng idle");
    }
    ++j;
    if (j < passengers) return;
    FinishBoarding();
}

// Reached from the last AssignPosition, or directly from CutScene when the layout has no
// passengers. It releases the bus and turns all guidance from the pick-up to the parking point.
void GameManager::FinishBoarding() {
    boarding_ = false;
    if (CarController* car = CarController::instance.get()) {
        car->isDoorClose = true;
        car->isDoorOpen = false;
        car->isParked = false;
    }
    SetKinematic(VehicleBody(), false);
    SetShown(gameplayPanel, true);
    if (followCamera) followCamera->SetEnabled(true);
    SetShown(levelInfo->parkingPoint, true);
    navarget = levelInfo->parkingPoint ? levelInfo->parkingPoint->transform() : nullptr;
    LevelGuidance::navarget = navarget;
    if (followCamera) followCamera->goal = navarget;
    // The path line took its target when first shown, so changing LevelGuidance alone would leave
    // it leading to the pick-up.
    if (NavMeshPathDraw::instance) NavMeshPathDraw::instance->target = navarget;
}

// Restores the follow camera and hides the cameras of both stops, so boarding and drop-off can
// share it.
void GameManager::LaunchProjectile() {
    if (engine::GameObject* camera = FollowCameraObject()) camera->SetActive(true);
    if (levelInfo) {
        SetShown(levelInfo->camStartPos, false);
        SetShown(levelInfo->camEndPos, false);
    }
}

engine::Routine GameManager::UnloadingCutScene() {
    PlaySound(&SoundManager::reached);
    SetShown(levelInfo->parkingPoint, false);
    if (parkingFillBar) parkingFillBar->gameObject()->SetActive(false);
    SetKinematic(VehicleBody(), true);
    // The black screen hides the camera change and the jump of bus and passengers to their places;
    // it stays up for half a second on either side of them.
    SetShown(blackScreen, true);
    co_await engine::Seconds(0.5f);

    SetShown(gameplayPanel, false);
    SetShown(levelInfo->camEndPos, true);
    if (engine::GameObject* camera = FollowCameraObject()) camera->SetActive(false);
    Place(vehicleObj, levelInfo->truckEndPos);
    const auto& animals = levelInfo->animals;
    for (size_t k = 0; k < animals.size(); ++k) {
        engine::GameObject* figure = animals[k].get();
        if (!figure) continue;
        if (engine::Animator* animator = AnimatorOf(figure)) animator->Play("Walk");
        Place(figure, Entry(levelInfo->animalUnloadingPos, k));
        // Detached from the bus, so the passengers walk in the world and no longer move with it.
        figure->transform()->SetParent(nullptr);
    }
    co_await engine::Seconds(0.5f);
    SetShown(blackScreen, false);

    // Set only once the screen is clear: Update ignores skip presses until then, and clearing
    // skipWalkOut_ drops one left from before.
    walkingOut_ = true;
    skipWalkOut_ = false;
    // At most 100 steps of 0.1, or 10 units, over 200 frames. A passenger with a nearer end point
    // stops there, as MoveTowards does not overshoot.
    for (int step = 0; step < kWalkOutSteps; ++step) {
        if (skipWalkOut_) {
            // Skipped at step 40, the 60 steps left become one move of 6 units.
            WalkOut(kWalkOutSteps - step);  // where the steps left would take them, at once
            break;
        }
        WalkOut(1);
        for (int frame = 0; frame < kFramesPerWalkOutStep; ++frame) co_await engine::NextFrame{};
    }
    walkingOut_ = false;
    for (const auto& animal : animals)
        if (engine::Animator* animator = AnimatorOf(animal.get())) animator->SetInteger("AnimeNum", 0);
    MissionComplete();
    // The follow camera has been off since the black screen; it returns a second after the win.
    Invoke("LaunchProjectile", 1);
}

void GameManager::WalkOut(int steps) {
    const auto& animals = levelInfo->animals;
    for (size_t k = 0; k < animals.size(); ++k) {
        engine::Transform* end = Entry(levelInfo->animalEndPos, k).get();
        // A passenger without an end point stays where it was set down.
        if (!animals[k] || !end) continue;
        engine::Transform* walker = animals[k]->transform();
        // Steps along a straight line add up: n of them are one step n times as long.
        walker->SetPosition(engine::Vector3::MoveTowards(walker->position(), end->position(), kWalkOutStep * static_cast<float>(steps)));
    }
}

void GameManager::LevelCutScene() {
    if (!levelInfo || cutSceneShowing_) return;  // the bus crossing the trigger again mid-scene
    cutSceneShowing_ = true;
    cutSceneStartedAt_ = Time::timeAsDouble();
    if (engine::Rigidbody* body = VehicleBody()) {
        // Speed and spin are read before the body is held, because LevelCutSceneOff gives them
        // back on release.
        heldVelocity_ = body->velocity();
        heldSpin_ = body->angularVelocity();
    }
    SetKinematic(VehicleBody(), true);
    SetShown(gameplayPanel, false);
    if (engine::GameObject* camera = FollowCameraObject()) camera->SetActive(false);
    // Aimed before it is shown, so the first picture already has the bus in view.
    if (engine::GameObject* rig = levelInfo->cutScene.get()) FrameTheVehicle(*rig->transform());
    SetShown(levelInfo->cutScene, true);
    Invoke("LevelCutSceneOff", kLevelCutSceneSeconds);
}

// Both the timer and a skip end up here; the flag makes sure the bus is released and the time
// given back once per scene.
void GameManager::LevelCutSceneOff() {
    if (!cutSceneShowing_) return;
    cutSceneShowing_ = false;
    // Without this, a scene skipped after 5 s and followed by another 3 s later would see the old
    // timer cut the second one off after 7 s.
    CancelInvoke("LevelCutSceneOff");  // when skipped
    SetKinematic(VehicleBody(), false);
    // The body must be free again before it gets its speed back, as a kinematic one is not driven
    // by velocity.
    if (engine::Rigidbody* body = VehicleBody()) {
        body->SetVelocity(heldVelocity_);
        body->SetAngularVelocity(heldSpin_);
    }
    SetShown(gameplayPanel, true);
    if (levelInfo) SetShown(levelInfo->cutScene, false);
    if (engine::GameObject* camera = FollowCameraObject()) camera->SetActive(true);
    // The countdown ran on while the player could not drive: those seconds are given back.
    timeLeft += static_cast<int>(std::lround(Time::timeAsDouble() - cutSceneStartedAt_));
    // The time given back is rounded to whole seconds: a skip after 4.6 s returns 5, one after 4.4
    // s returns 4.
    ShowTime();
}

void GameManager::FrameTheVehicle(engine::Transform& camera) const {
    if (!vehicleObj) return;
    const engine::Transform& bus = *vehicleObj->transform();
    // Aims 1.5 above the bus's origin, so the view is not centred on its base.
    const engine::Vector3 aim = bus.position() + engine::Vector3{0, 1.5f, 0};
    // Out of reach, the camera goes 12 to the right of the bus, 6 ahead and 5 up, about 13.9 from
    // the aim point on level ground.
    if (engine::Vector3::Distance(camera.position(), aim) > kCutSceneReach)
        camera.SetPosition(bus.position() + bus.right() * 12 + bus.forward() * 6 + engine::Vector3{0, 5, 0});
    // Taken after the possible move, so the direction fits the camera's final place.
    const engine::Vector3 look = aim - camera.position();
    // A camera almost on the aim point has no usable direction and keeps its rotation.
    if (look.magnitude() > 1e-3f) camera.SetRotation(engine::Quaternion::LookRotation(look));
}

}  // namespace game
