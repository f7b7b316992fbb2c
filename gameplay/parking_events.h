#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"
#include "gameplay/fail_cause.h"

namespace engine {
class GameObject;
}

namespace game {

// What the vehicle's finish-line and barrier rules ask of the parking-mode level controller.
// The controller implements it and names itself with SetCurrent when it is created.
class ParkingEvents {
public:
    virtual ~ParkingEvents() = default;

    // The running parking controller; null when there is none (or it was destroyed).
    static ParkingEvents* Current() { return dynamic_cast<ParkingEvents*>(current_.get()); }

    virtual void MissionComplete() = 0;
    // 0 is the general failure ("Level Failed").
    virtual void MissionFail(int reason) = 0;
    // Which rule is about to end the run, and where, for the failure overlay; before the
    // failure itself. Controllers that do not explain failures ignore it.
    virtual void ExplainFailure(FailCause /*cause*/, const engine::Vector3& /*where*/) {}
    // Life marker `index` (0 is heart 1); null when there is no such heart.
    virtual engine::GameObject* Heart(int index) const = 0;

protected:
    // `controller` is the component implementing this interface.
    static void SetCurrent(engine::Behaviour* controller) { current_ = controller; }

private:
    static inline engine::Ref<engine::Behaviour> current_;
};

}  // namespace game
