#include "app/mission_autopilot.h"

#include "content/gameplay_scene_builder.h"
#include "core/engine.h"
#include "core/find_objects.h"
#include "core/game_object.h"
#include "core/image.h"
#include "core/logger.h"
#include "core/nav_mesh.h"
#include "core/navigation.h"
#include "core/player_prefs.h"
#include "core/scene_manager.h"
#include "core/text.h"
#include "core/time.h"
#include "core/ui_queries.h"
#include "gameplay/game_manager.h"
#include "gameplay/m_car_controller.h"
#include "platform/gear_button.h"
#include "platform/hold_button.h"
#include "platform/vehicle_controller.h"
#include "platform/vehicle_controls.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>

namespace game {

using engine::Time;
using engine::Vector3;

namespace {

constexpr float kTopSpeed = 11;         // m/s on a straight road
constexpr float kTurnSpeed = 4;         // m/s through a junction
constexpr float kArrivalSpeed = 2.5f;   // m/s when the vehicle reaches a zone
constexpr float kDeceleration = 2.0f;   // m/s² planned when slowing down
constexpr float kSharpTurn = 30;        // degrees: a corner of the route the vehicle slows for
constexpr float kZoneReach = 6;         // metres from a zone's centre to where its hold begins
constexpr float kSteerDeadZone = 4;     // degrees of heading error left alone
constexpr float kReplanSeconds = 0.5f;
constexpr float kStuckSeconds = 2.5f;
constexpr float kReverseSeconds = 2.5f;
constexpr float kResultSettleSeconds = 3;  // lets the success overlay count up before reading it

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Signed angle in degrees from `from` to `to` about the up axis; positive turns right.
float SignedAngle(Vector3 from, Vector3 to) {
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    return std::atan2(cross, dot) * 180.0f / 3.14159265f;
}


bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

std::string MissionRunResult::Json() const {
    nlohmann::ordered_json out;
    out["mode"] = "mission";
    out["level"] = level;
    out["result"] = complete ? "complete" : "fail";
    out["reason"] = complete ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(reason);
    out["coins_before"] = coinsBefore;
    out["coins_after"] = coinsAfter;
    out["game_seconds"] = std::round(gameSeconds * 100) / 100;
    return out.dump();
}

MissionAutopilot::MissionAutopilot(engine::Engine& engine, int level, Transcript transcript)
    : engine_(engine), level_(level), transcript_(std::move(transcript)) {
    result_.level = level;
}

void MissionAutopilot::Say(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%7.2f] ", Time::time());
    if (transcript_) transcript_(stamp + what);
}

MissionRunResult MissionAutopilot::Run() {
    engine::PlayerPrefs::SetInt("CurrentLevel", level_);
    engine::PlayerPrefs::SetInt("CurrentVehicle", 0);
    result_.coinsBefore = engine::PlayerPrefs::GetInt("Coins", 0);
    const float start = Time::time();
    loadDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(kLoadBoundSeconds);
    Say("mission " + std::to_string(level_) + ": loading " + GameplaySceneBuilder::kSceneName);
    engine::SceneManager::LoadScene(GameplaySceneBuilder::kSceneName);
    while (Step()) {
    }
    Release();
    result_.coinsAfter = engine::PlayerPrefs::GetInt("Coins", 0);
    result_.gameSeconds = Time::time() - start;
    Say(result_.complete ? "mission complete" : "mission failed: " + result_.reason);
    return result_;
}

std::optional<std::string> MissionAutopilot::Failure() const {
    GameManager* level = GameManager::instance.get();
    if (!level) return phase_ == Phase::Loading ? std::nullopt : std::optional<std::string>("the level was left");
    if (level->isGameOver && Shown(level->missionFailPanel))
        return level->failReasonText ? level->failReasonText->text : std::string("failed");
    return std::nullopt;
}

bool MissionAutopilot::Step() {
    // A scene being prepared on the worker is waited for in real time rather than outrun by
    // frames, so the game clock of a run does not depend on how fast the machine loads.
    while (phase_ == Phase::Loading && engine_.scenes().IsPreparing() &&
           std::chrono::steady_clock::now() < loadDeadline_)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    engine_.Frame(kFrame);
    const float now = Time::time();
    if (auto failure = Failure()) {
        result_.reason = *failure;
        return false;
    }
    if (phase_ == Phase::Loading ? std::chrono::steady_clock::now() > loadDeadline_ : now > bound_) {
        result_.reason = phase_ == Phase::Loading ? "the level did not load" : "the autopilot gave up: game-time bound reached";
        return false;
    }
    if (engine_.quitRequested()) {
        result_.reason = "the game quit";
        return false;
    }
    GameManager* level = GameManager::instance.get();
    M_CarController* car = M_CarController::instance.get();
    switch (phase_) {
        case Phase::Loading:
            if (!level || !level->vehicleObj || !car) {
                return true;
            }
            Say("environment in, vehicle placed; countdown " + std::to_string(level->timeLeft) + " s");
            bound_ = now + static_cast<float>(level->levelInfo->levelTime) + kExtraBoundSeconds;
            phase_ = Phase::Briefing;
            return true;
        case Phase::Briefing:
            // The environment's loading screen lies over the start button until it is done.
            if (level->AssetLoader && level->AssetLoader->gameObject()->activeInHierarchy()) return true;
            if (!engine::UiQueries::PressButton(GameplaySceneBuilder::kStartButton)) return true;
            Say("start pressed; driving to the pick-up");
            phase_ = Phase::ToPickUp;
            return true;
        case Phase::ToPickUp:
            if (car->isParkingHoldRunning() || car->isParked) {
                Release();
                Say("in the pick-up zone; parking hold");
                phase_ = Phase::PickUpHold;
                return true;
            }
            Drive(*level->levelInfo->pickUpPoint->transform(), true);
            return true;
        case Phase::PickUpHold:
            if (!Shown(level->doorButton)) return true;
            if (!engine::UiQueries::PressButton(GameplaySceneBuilder::kDoorButton)) return true;
            Say("door pressed; boarding");
            phase_ = Phase::Boarding;
            return true;
        case Phase::Boarding:
            if (!Shown(level->levelInfo->parkingPoint) || !Shown(level->gameplayPanel)) return true;
            Say(std::to_string(level->j) + " passenger(s) seated; driving to the drop-off");
            corners_.clear();
            phase_ = Phase::ToDropOff;
            return true;
        case Phase::ToDropOff:
            if (car->isParkingHoldRunning() || car->isParked) {
                Release();
                Say("in the drop-off zone; parking hold");
                phase_ = Phase::Unloading;
                return true;
            }
            Drive(*level->levelInfo->parkingPoint->transform(), true);
            return true;
        case Phase::Unloading:
            if (!level->isGameOver) return true;
            Say("passengers out; reward paid");
            phase_ = Phase::Result;
            return true;
        case Phase::Result:
            if (!Shown(level->missionCompletePanel)) return true;
            if (resultShownAt_ < 0) {
                resultShownAt_ = now;
                Say("result overlay: mission complete");
            }
            if (now - resultShownAt_ < kResultSettleSeconds) return true;
            result_.complete = true;
            return false;
    }
    return true;
}

void MissionAutopilot::Drive(const engine::Transform& target, bool finalZone) {
    GameManager* level = GameManager::instance.get();
    auto* vehicle = level->vehicleObj->GetComponent<platform::VehicleController>();
    engine::Transform* body = level->vehicleObj->transform();
    const Vector3 at = body->position();
    const float now = Time::time();

    if (corners_.empty() || now - plannedAt_ > kReplanSeconds) {
        corners_.clear();
        if (auto mesh = engine::Navigation::Current()) mesh->CalculatePath(at, target.position(), corners_);
        if (corners_.empty()) corners_ = {at, target.position()};
        plannedAt_ = now;
    }

    const float speed = vehicle ? vehicle->speedKmh() / 3.6f : 0;
    const float lookahead = std::clamp(4 + 0.8f * std::abs(speed), 5.0f, 12.0f);
    // The first route point at least `lookahead` away, the remaining length, and how fast the
    // corners ahead may be taken.
    Vector3 aim = corners_.back();
    bool aimFound = false;
    float along = 0;
    float limit = kTopSpeed;
    Vector3 previous = at;
    for (size_t k = 1; k < corners_.size(); ++k) {
        along += Vector3::Distance(Flat(previous), Flat(corners_[k]));
        previous = corners_[k];
        if (!aimFound && Vector3::Distance(Flat(at), Flat(corners_[k])) >= lookahead) {
            aim = corners_[k];
            aimFound = true;
        }
        if (k + 1 < corners_.size()) {
            const float turn = std::abs(SignedAngle(corners_[k] - corners_[k - 1], corners_[k + 1] - corners_[k]));
            if (turn > kSharpTurn)
                limit = std::min(limit, kTurnSpeed + std::sqrt(2 * kDeceleration * std::max(0.0f, along - 3)));
        }
    }
    // Between corners: aim at the point `lookahead` along the leg we are on.
    if (aimFound && corners_.size() >= 2) {
        const Vector3 leg = Flat(corners_[1] - corners_[0]);
        const float length = Vector3::Distance(Flat(corners_[0]), Flat(corners_[1]));
        if (length > lookahead) aim = corners_[0] + leg * (lookahead / length);
    }
    if (finalZone) limit = std::min(limit, kArrivalSpeed + std::sqrt(2 * kDeceleration * std::max(0.0f, along - kZoneReach)));

    const float error = SignedAngle(body->forward(), aim - at);
    float steer = std::abs(error) < kSteerDeadZone ? 0.0f : (error > 0 ? 1.0f : -1.0f);
    const bool pushing = speed < limit - 0.3f;
    if (Stuck(speed, pushing)) {
        // Back out with the wheels turned the other way, then try again.
        Steer(reverseSteer_, 1, 0);
        return;
    }
    if (std::abs(error) > 60) limit = std::min(limit, kTurnSpeed);
    Steer(steer, pushing ? 1.0f : 0.0f, speed > limit + 1 ? 1.0f : 0.0f);
    reverseSteer_ = -steer;
}

platform::VehicleControls* MissionAutopilot::Controls() {
    if (!controls_) controls_ = engine::FindObjectOfType<platform::VehicleControls>(true);
    return controls_.get();
}

bool MissionAutopilot::Stuck(float speed, bool pushing) {
    const float now = Time::time();
    platform::VehicleControls* controls = Controls();
    if (reverseUntil_ > 0) {
        if (now < reverseUntil_) return true;
        reverseUntil_ = -1;
        if (controls && controls->gearButton) controls->gearButton->ChangeGear();
        Say("forward again");
        slowSince_ = -1;
        return false;
    }
    if (!pushing || std::abs(speed) > 0.3f) {
        slowSince_ = -1;
        return false;
    }
    if (slowSince_ < 0) slowSince_ = now;
    if (now - slowSince_ < kStuckSeconds) return false;
    const Vector3 p = GameManager::instance->vehicleObj->transform()->position();
    char where[96];
    std::snprintf(where, sizeof where, "stuck at (%.1f, %.1f, %.1f); backing out", p.x, p.y, p.z);
    Say(where);
    if (controls && controls->gearButton) controls->gearButton->ChangeGear();
    reverseUntil_ = now + kReverseSeconds;
    corners_.clear();
    return true;
}

void MissionAutopilot::Steer(float steer, float throttle, float brake) {
    platform::VehicleControls* controls = Controls();
    if (!controls) return;
    auto hold = [](const engine::Ref<platform::HoldButton>& button, bool down) {
        if (button) button->pressing = down;
    };
    hold(controls->raceButton, throttle > 0);
    hold(controls->brakeButton, brake > 0);
    hold(controls->leftButton, steer < 0);
    hold(controls->rightButton, steer > 0);
}

void MissionAutopilot::Release() { Steer(0, 0, 0); }

}  // namespace game
