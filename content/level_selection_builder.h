#pragma once

#include "core/scene/game_object.h"

#include <string>

namespace game {

class LevelSelection;

// One mode's level grid: 20 mission levels or 60 parking levels, of which the first
// `playableLevels` exist; the rest stay locked.
class LevelSelectionBuilder {
public:
    static constexpr int kMissionButtons = 20;
    static constexpr int kParkingButtons = 60;
    static constexpr const char* kMissionBackButton = "MissionLevelsBackButton";
    static constexpr const char* kParkingBackButton = "ParkingLevelsBackButton";
    // The child of each level button whose label reads "PLAY", "COMPLETED" or "LOCKED".
    static constexpr const char* kStatusLabel = "Status";

    // "MissionLevel1" for level 0 of mission mode, "ParkingLevel60" for parking level 59.
    static std::string ButtonName(bool parking, int level);

    static LevelSelection* Build(engine::GameObject& panel, bool parking, int playableLevels,
                                 engine::GameObject* garagePanel, engine::GameObject* loadingPanel);
};

}  // namespace game
