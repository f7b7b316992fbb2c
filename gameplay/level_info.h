#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

#include <string>
#include <vector>

namespace game {

// Everything that differs from one mission layout to the next; sits on the layout's root.
class LevelInfo : public engine::Behaviour {
public:
    int levelTime = 0;    // countdown, whole seconds
    int levelReward = 0;  // coins paid on completion
    int EnvNo = 0;        // the environment scene is "offroad" + EnvNo
    engine::Ref<engine::GameObject> cutScene;
    std::string objective;
    bool dusk = false;  // the sun low over the level's world: head lights on
    engine::Ref<engine::Transform> truckStartPos;
    engine::Ref<engine::Transform> truckCutsecenePos;
    engine::Ref<engine::Transform> truckEndPos;
    engine::Ref<engine::GameObject> camStartPos;
    engine::Ref<engine::GameObject> camEndPos;
    std::vector<engine::Ref<engine::Transform>> animalLoadingPos;
    std::vector<engine::Ref<engine::Transform>> animalUnloadingPos;
    std::vector<engine::Ref<engine::Transform>> animalEndPos;
    std::vector<engine::Ref<engine::GameObject>> animals;  // in boarding order
    engine::Ref<engine::GameObject> parkingPoint;
    engine::Ref<engine::GameObject> pickUpPoint;
    engine::Ref<engine::GameObject> starttoPick;
    engine::Ref<engine::GameObject> picktodrop;

    // No passenger walks before its boarding turn.
    void Awake() override;

    // For level authors: one info line per problem, each starting with the root's name.
    void CheckOK() const;
};

}  // namespace game
