#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// What the vehicle's finish-line and barrier rules ask of the parking-mode level controller.
// The controller derives from this and points `instance` at itself when it is created.
class ParkingEvents : public engine::Behaviour {
public:
    static inline engine::Ref<ParkingEvents> instance;

    virtual void MissionComplete() = 0;
    // 0 is the general failure ("Level Failed").
    virtual void MissionFail(int reason) = 0;
    // Life marker `index` (0 is heart 1); null when there is no such heart.
    virtual engine::GameObject* Heart(int index) const = 0;
};

}  // namespace game
