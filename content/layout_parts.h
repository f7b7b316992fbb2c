#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The parts of one layout instance, named as the level descriptor names them, plus the plain
// values of its data. Filling the descriptor is a field-by-field copy of this. A mission
// layout has them all; a parking layout has the values, truckStartPos and parkingPoint.
struct LayoutParts {
    int levelTime = 0;
    int levelReward = 0;
    int EnvNo = 0;
    std::string objective;
    bool dusk = false;

    engine::GameObject* cutScene = nullptr;           // mid-route cutscene camera rig (inactive)
    engine::Transform* truckStartPos = nullptr;       // where the vehicle is created
    engine::Transform* truckCutsecenePos = nullptr;   // where it stands for boarding
    engine::Transform* truckEndPos = nullptr;         // where it stands for unloading
    engine::GameObject* camStartPos = nullptr;        // boarding camera rig (inactive)
    engine::GameObject* camEndPos = nullptr;          // unloading camera rig (inactive)
    std::vector<engine::Transform*> animalLoadingPos;    // per passenger, where it waits
    std::vector<engine::Transform*> animalUnloadingPos;  // per passenger, walk-out start
    std::vector<engine::Transform*> animalEndPos;        // per passenger, walk-out end
    std::vector<engine::GameObject*> animals;            // passenger figures, boarding order
    engine::GameObject* parkingPoint = nullptr;  // drop-off zone or parking spot, hidden in the template
    engine::GameObject* pickUpPoint = nullptr;   // pick-up zone
    engine::GameObject* starttoPick = nullptr;   // route markers to the pick-up
    engine::GameObject* picktodrop = nullptr;    // route markers to the drop-off, hidden

    // Every part a mission layout has, and one of each per passenger.
    bool hasMissionParts() const;
};

}  // namespace game
