/*
 * Drives a parking level from the start button into the spot, either nose first or in reverse.
 * Begin turns the spot's pose into a straight line of run-up point, entrance and finish, and picks
 * the direction once; Decide reads that geometry on later calls and moves the phase on. Going
 * forwards, the run-up is approached until LinedUp agrees and the line is followed from there,
 * while reversing skips that step. The end comes from the level's game-over flag, which is checked
 * ahead of the phases.
 */
#include "app/parking_autopilot.h"

#include "content/level_panels.h"
#include "content/parking_layout_builder.h"
#include "content/parking_scene_builder.h"
#include "core/scene/game_object.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/m_car_controller.h"
#include "platform/vehicle/vehicle_controller.h"
#include "progress/preference_keys.h"

#include <cmath>

namespace game {

using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Leaves height out, so against a unit axis it gives the distance along the ground.
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.z * b.z; }

}  // namespace

ParkingAutopilot::ParkingAutopilot(engine::Engine& engine, Transcript transcript)
    : LevelAutopilot(engine, "parking", std::move(transcript), {.top = 5, .turn = 3, .arrival = 1.5f}) {}

LevelController* ParkingAutopilot::Level() const { return GameManagerParkingMode::instance.get(); }

const std::string& ParkingAutopilot::SceneName() const { return GameManagerParkingMode::kParkingScene; }

const char* ParkingAutopilot::LevelKey() const { return PreferenceKeys::kCurrentParkingLevel; }

void ParkingAutopilot::Begin(LevelController& level) {
    phase_ = Phase::Briefing;
    hits_ = 0;
    if (!level.levelInfo->parkingPoint) return GiveUp("the layout has no parking spot");
    // The spot's pose gives the way in; the finish volume lies across its far end, so the
    // entrance is as far before the spot's middle as the finish is behind it.
    engine::Transform* spot = level.levelInfo->parkingPoint->transform();
    engine::Transform* finish = spot->Find(ParkingLayoutBuilder::kFinish);
    // Without a finish child the spot's own position stands in, which makes halfLength 0 and puts
    // the entrance at the spot's middle. With the spot at z 10 facing +z and the finish at z 13,
    // halfLength is 3 and the entrance lies at z 7.
    finish_ = finish ? finish->position() : spot->position();
    axis_ = Flat(spot->forward()).normalized();
    const float halfLength = Dot(Flat(finish_ - spot->position()), axis_);
    entrance_ = spot->position() - axis_ * halfLength;
    runUp_ = entrance_ - axis_ * kRunUp;
    start_ = level.vehicleObj->transform()->position();
    backIn_ = ParkingLayoutBuilder::BacksIntoSpot(start_, level.vehicleObj->transform()->forward(), entrance_, axis_);
    // Stays 0 when the vehicle has no controller or no data. A body centred at z 0.2 and 4 long
    // gives 2.2.
    reach_ = 0;
    if (auto* controller = level.vehicleObj->GetComponent<platform::VehicleController>())
        if (const platform::VehicleData* data = controller->data()) reach_ = data->bodyCenter.z + data->bodySize.z / 2;
}

// Here ahead is the distance past the run-up point along the axis and aside the distance off the
// line. At 10 ahead and 3 aside the vehicle is beyond kTurnIn yet passes the second test; at 10
// ahead and 5 aside it fails both.
bool ParkingAutopilot::LinedUp(const Vector3& at) const {
    const Vector3 from = Flat(at - runUp_);
    const float ahead = Dot(from, axis_);
    const float aside = std::abs(from.x * axis_.z - from.z * axis_.x);
    return from.magnitude() < kTurnIn || (ahead > 0 && aside < 4);
}

void ParkingAutopilot::Decide(LevelController& level) {
    if (M_CarController* car = M_CarController::instance.get(); car && car->count > hits_) {
        hits_ = car->count;
        // Turns negative once there are more hits than hearts; the hearts part of the message is
        // then left out.
        const int left = ParkingSceneBuilder::kHearts - hits_;
        driver_.Say("barrier hit " + std::to_string(hits_) + (left >= 0 ? "; " + std::to_string(left) + " heart(s) left" : ""));
    }
    engine::GameObject& vehicle = *level.vehicleObj;
    if (level.isGameOver) {
        driver_.Brake();
        // Braking repeats on each call, but the change of phase lets the message out once.
        if (phase_ != Phase::Over) {
            engine::Transform* spot = level.levelInfo->parkingPoint->transform();
            // The spot's first child being active is read as success. The count comes first
            // because GetChild(0) needs a child to return.
            const bool lit = spot->childCount() > 0 && spot->GetChild(0)->gameObject()->activeSelf();
            driver_.Say(lit ? "in the spot: parked" : "the run is over");
            phase_ = Phase::Over;
        }
        return;
    }
    switch (phase_) {
        case Phase::Briefing:
            if (!driver_.Press(LevelPanels::kStartButton)) return;
            if (backIn_) {
                driver_.Say("start pressed; backing into the parking spot");
                phase_ = Phase::BackIntoSpot;
                return;
            }
            driver_.Say("start pressed; driving to the parking spot");
            phase_ = Phase::ToLineUp;
            return;
        case Phase::ToLineUp:
            if (LinedUp(vehicle.transform()->position())) {
                driver_.Say("lined up with the spot; driving in");
                phase_ = Phase::IntoSpot;
                return;
            }
            driver_.DriveTo(vehicle, runUp_, {entrance_, finish_}, reach_);
            return;
        case Phase::IntoSpot:
            // No arrival test is made here: the phase lasts until isGameOver is seen above.
            driver_.DriveAlong(vehicle, {runUp_, entrance_, finish_}, reach_);
            return;
        case Phase::BackIntoSpot:
            driver_.ReverseAlong(vehicle, start_, finish_);
            return;
        case Phase::Over:
            return;
    }
}

}  // namespace game
