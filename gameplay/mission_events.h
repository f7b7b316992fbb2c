#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"
#include "gameplay/fail_cause.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

// What the vehicle's contact rules and the world props ask of the mission-mode level
// controller. The controller implements it and names itself with SetCurrent when it is
// created, so the rules never depend on the controller's own header.
class MissionEvents {
public:
    virtual ~MissionEvents() = default;

    // The running mission controller; null when there is none (or it was destroyed).
    static MissionEvents* Current() { return dynamic_cast<MissionEvents*>(current_.get()); }

    // The vehicle drove into water; every entry reports again.
    virtual void WaterEnter() = 0;
    // A mid-route cutscene trigger was reached.
    virtual void LevelCutScene() = 0;
    // A parking hold completed: `loading` true at the pick-up, false at the drop-off.
    virtual void TruckParked(bool loading) = 0;
    // 0 is the general failure ("Level Failed"), any other value the time-up.
    virtual void MissionFail(int reason) = 0;
    // Which rule is about to end the run, and where, for the failure overlay; before the
    // failure itself. Controllers that do not explain failures ignore it.
    virtual void ExplainFailure(FailCause /*cause*/, const engine::Vector3& /*where*/) {}

    // Scene pieces the rules show, fill or read; null when the scene lacks them.
    virtual engine::GameObject* MissionFailPanel() const = 0;
    virtual engine::Image* ParkingFillBar() const = 0;
    virtual engine::Transform* TruckEndPos() const = 0;  // the layout's unloading spot
    virtual engine::GameObject* VehicleObj() const = 0;  // the player's vehicle instance

protected:
    // `controller` is the component implementing this interface.
    static void SetCurrent(engine::Behaviour* controller) { current_ = controller; }

private:
    static inline engine::Ref<engine::Behaviour> current_;
};

}  // namespace game
