#pragma once

#include "content/player_levels.h"
#include "core/scene/game_object.h"

#include <string>
#include <vector>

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

    static constexpr const char* kOwnLevelsButton = "MyLevelsButton";
    static constexpr const char* kGameLevelsButton = "GameLevelsButton";
    static constexpr const char* kNewLotButton = "NewLotButton";
    static constexpr const char* kOwnLevels = "MyLevels";  // the tab
    static constexpr const char* kOwnRowPrefix = "MyLevel";  // "MyLevel1" is its first row
    static constexpr const char* kEditButton = "Edit";       // in a row of a lot the editor made
    static constexpr const char* kReasonLabel = "Status";   // PLAY, or why the level cannot be played
    static constexpr size_t kOwnRows = 7;

    // `own`: the player's levels of the mode, listed in the MY LEVELS tab.
    static LevelSelection* Build(engine::GameObject& panel, bool parking, int playableLevels,
                                 engine::GameObject* garagePanel, engine::GameObject* loadingPanel,
                                 const std::vector<PlayerLevels::Entry>& own = {},
                                 const std::filesystem::path& ownFolder = {});
};

}  // namespace game
