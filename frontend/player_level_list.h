#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "frontend/level_selection.h"

#include <string>
#include <vector>

namespace game {

// The MY LEVELS tab of a level selection panel: the player's own levels in place of the
// game's grid. A playable one starts as a game level does (its number follows the game's
// levels); a broken one is listed with its reason and cannot be pressed. In parking mode,
// NEW LOT and EDIT open the lot editor.
class PlayerLevelList : public engine::Behaviour {
public:
    static inline const std::string kEditorScene = "LotEditor";

    engine::Ref<LevelSelection> selection;       // starts a level by its number
    engine::Ref<engine::GameObject> gameLevels;  // the game's grid, hidden while the tab shows
    engine::Ref<engine::GameObject> ownLevels;   // the tab
    int firstLevel = 0;                          // the number of the first playable one
    std::vector<std::string> editableLots;       // by row: the lot EDIT opens

    void OnEnable() override { ShowGame(); }

    void ShowOwn();
    void ShowGame();
    void Play(int k);   // the k-th playable level
    void Edit(int row);
    void NewLot();

private:
    void OpenEditor(const std::string& lot);
};

}  // namespace game
