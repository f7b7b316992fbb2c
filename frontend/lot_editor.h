#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "frontend/lot_grid.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// The parking lot editor: a grid seen from above on which the player places barriers,
// cones, the bay and the bus's start with the mouse (a press on a cell) or the keyboard (the
// arrow keys move between cells, Return places; 1-5 choose the tool, R turns the bay or the
// start under the cursor). SAVE writes the lot to the player's levels; TEST DRIVE saves it and
// plays it.
class LotEditor : public engine::Behaviour {
public:
    static inline const std::string kMenuScene = "MainMenu";
    static inline const std::string kParkingScene = "GamePlayParking_Mode";

    // Set with the scene.
    std::vector<engine::Ref<engine::Button>> cells;  // row-major, as the grid: index row * columns + column
    std::vector<engine::Ref<engine::Button>> tools;  // by LotGrid::Tool
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> loadingPanel;  // carries the SceneLoader
    // Writes the lot under its name; false, with why, when it could not.
    std::function<bool(const LotGrid& grid, const std::string& name, std::string& error)> save;
    // The parking level number a saved lot plays as; negative, with why, when it cannot be played.
    std::function<int(const std::string& name, std::string& why)> levelOf;

    LotGrid grid;
    std::string lotName;
    LotGrid::Tool tool = LotGrid::Tool::Barrier;
    int cursor = 0;  // the cell R turns
    bool changed = false;
    bool leaveWarned = false;  // BACK said once that the changes are not saved

    void Start() override;
    void Update() override;

    void Press(int cell);
    void ChooseTool(int tool);
    void TurnAtCursor();
    void Save();
    void TestDrive();
    // Leaves for the menu; with unsaved changes only once it has said so.
    void Back();

    // The colours of the cells as they stand, and the tool buttons' highlight.
    void Redraw();
    void Say(const std::string& text);

private:
    void Load(const std::string& scene);
};

}  // namespace game
