/*
 * Lets the player paint a parking lot on a grid of buttons, save it and drive it. Presses and keys
 * change `grid` through the chosen tool, and Redraw then paints the cells, tool buttons and title
 * from that state, so nothing is stored in the buttons themselves. `changed` tracks unsaved edits
 * for the title's star and for the warning on leaving. Saving and looking up the playable level go
 * through the `save` and `levelOf` callbacks, and both ways out end in Load, which starts the
 * loading panel.
 */
#include "frontend/lot_editor.h"

#include "core/input/input_state.h"
#include "core/scene/engine.h"
#include "core/storage/player_prefs.h"
#include "core/system/logger.h"
#include "core/ui/keyboard_focus.h"
#include "core/ui/panel_switch.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "progress/database_manager.h"

namespace game {

namespace {

constexpr engine::Color kGround{0.34f, 0.35f, 0.37f, 1};
constexpr engine::Color kBarrier{0.80f, 0.18f, 0.16f, 1};
constexpr engine::Color kCone{1.00f, 0.55f, 0.05f, 1};
constexpr engine::Color kBay{0.92f, 0.86f, 0.35f, 1};
constexpr engine::Color kBayCell{0.85f, 0.55f, 0.05f, 1};  // darker, under its white P
constexpr engine::Color kStart{0.20f, 0.55f, 1.00f, 1};
constexpr engine::Color kToolChosen{0.25f, 0.70f, 0.35f, 1};
constexpr engine::Color kToolOther{0.95f, 0.62f, 0.10f, 1};

// Indexed by the start's `facing`, which must stay within 0 to 3 and count in this order.
const char* const kFacingArrows[] = {"^", ">", "v", "<"};  // up, right, down, left

}  // namespace

void LotEditor::Start() {
    // Cells are numbered row by row: with 10 columns, column 3 of row 2 would be cell 23. `cells`
    // must be filled in this order, as Redraw and Press rely on it.
    cursor = grid.start().row * LotGrid::kColumns + grid.start().column;
    Redraw();
}

void LotEditor::Update() {
    const engine::InputState& input = engine::InputState::Current();
    static constexpr engine::KeyCode kToolKeys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                                    engine::KeyCode::Alpha4, engine::KeyCode::Alpha5};
    // Keys 1 to 5 choose tools 0 to 4, in the order of the Tool enum.
    for (int k = 0; k < 5; ++k)
        if (input.GetKeyDown(kToolKeys[k])) ChooseTool(k);
    // The keyboard's focus is the cursor while it rests on a cell.
    if (auto* focus = engine::Engine::Current().GetSystem<engine::KeyboardFocus>())
        if (engine::Button* focused = focus->focused())
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i].get() == focused) cursor = static_cast<int>(i);
    // Checked after the cursor has followed the focus, so R acts on the cell focused in this
    // frame.
    if (input.GetKeyDown(engine::KeyCode::R)) TurnAtCursor();
}

void LotEditor::Press(int cell) {
    // Moves even if the tool changes nothing there, so a plain press is enough to aim R at a cell.
    cursor = cell;
    if (grid.Apply(tool, cell % LotGrid::kColumns, cell / LotGrid::kColumns)) {
        changed = true;
        // A new edit makes the earlier warning stale, so the next BACK warns again.
        leaveWarned = false;
        Redraw();
    }
}

void LotEditor::ChooseTool(int chosen) {
    // Erase is the last tool, so it bounds the range.
    if (chosen < 0 || chosen > static_cast<int>(LotGrid::Tool::Erase)) return;
    tool = static_cast<LotGrid::Tool>(chosen);
    Redraw();
}

void LotEditor::TurnAtCursor() {
    if (grid.Turn(cursor % LotGrid::kColumns, cursor / LotGrid::kColumns)) {
        changed = true;
        Redraw();
    } else {
        Say("R turns the bay or the start: put the cursor on one of them");
    }
}

void LotEditor::Save() {
    std::string error;
    // Both an unset callback and a failed write end here with `changed` still set, so the edits go
    // on counting as unsaved.
    if (!save || !save(grid, lotName, error)) {
        Say("Not saved: " + (save ? error : std::string("the editor cannot write files here")));
        return;
    }
    // Cleared before Redraw, which takes the star off the title.
    changed = false;
    Redraw();
    std::string why;
    // A lot can be saved and still not be playable: a negative level means that, and `why` then
    // holds the reason for the message.
    Say(levelOf && levelOf(lotName, why) >= 0 ? "Saved " + lotName + ": it is in MY LEVELS"
                                              : "Saved " + lotName + ", but it cannot be played yet: " + why);
    SoundManager::PlayButtonClick();
}

void LotEditor::TestDrive() {
    std::string error;
    if (!save || !save(grid, lotName, error)) {
        Say("Not saved: " + error);
        return;
    }
    changed = false;
    std::string why;
    // Asked only after saving, so the lookup can find the lot as it now stands. Without the
    // callback the level counts as not drivable.
    const int level = levelOf ? levelOf(lotName, why) : -1;
    if (level < 0) {
        Say("Saved, but it cannot be driven: " + why);
        return;
    }
    // The level is set before the scene load begins, so that the parking scene can find it.
    if (DatabaseManager* database = DatabaseManager::Live("LotEditor.TestDrive")) database->SetCurrentParkingLevel(level);
    Load(kParkingScene);
}

void LotEditor::Back() {
    // The first BACK with unsaved edits only warns; the second leaves and drops them. With nothing
    // unsaved, the first one leaves at once.
    if (changed && !leaveWarned) {
        leaveWarned = true;
        Say("Your changes are not saved: SAVE keeps them, BACK again leaves without them");
        return;
    }
    Load(kMenuScene);
}

void LotEditor::Load(const std::string& scene) {
    SceneLoader* loader = loadingPanel ? loadingPanel->GetComponentInChildren<SceneLoader>(true) : nullptr;
    // Without a loader the panel is not shown, so the player stays in the editor and is not left
    // on a loading screen that leads nowhere.
    if (!loader) {
        engine::Logger::Error("LotEditor: the loading panel has no SceneLoader");
        return;
    }
    loader->sceneName_s = scene;
    engine::PanelSwitch::Show(loadingPanel, true, "loadingPanel");
    SoundManager::PlayButtonClick();
}

void LotEditor::Say(const std::string& text) {
    if (status) status->text = text;
    engine::Logger::Info("Lot editor: " + text);
}

void LotEditor::Redraw() {
    for (int row = 0; row < LotGrid::kRows; ++row)
        for (int column = 0; column < LotGrid::kColumns; ++column) {
            const size_t index = static_cast<size_t>(row * LotGrid::kColumns + column);
            // A list of cells shorter than the grid, or one with gaps, is allowed: those places
            // are skipped.
            engine::Button* cell = index < cells.size() ? cells[index].get() : nullptr;
            if (!cell) continue;
            const bool bay = grid.bay().column == column && grid.bay().row == row;
            const bool start = grid.start().column == column && grid.start().row == row;
            // The more specific mark wins: the start, then the bay's own cell, then the rest of
            // the bay's area, then bare ground. A barrier or cone overrides them all in the lines
            // below.
            engine::Color colour = start ? kStart : bay ? kBayCell : grid.InBay(column, row) ? kBay : kGround;
            if (grid.At(column, row) == LotGrid::Cell::Barrier) colour = kBarrier;
            if (grid.At(column, row) == LotGrid::Cell::Cone) colour = kCone;
            if (auto* image = cell->gameObject()->GetComponent<engine::Image>()) image->color = colour;
            if (auto* mark = cell->gameObject()->GetComponentInChildren<engine::Text>(true))
                mark->text = bay ? "P" : start ? kFacingArrows[grid.start().facing] : "";
        }
    for (size_t k = 0; k < tools.size(); ++k)
        if (tools[k])
            if (auto* image = tools[k]->gameObject()->GetComponent<engine::Image>())
                image->color = static_cast<int>(k) == static_cast<int>(tool) ? kToolChosen : kToolOther;
    // The star marks unsaved edits, so `changed` has to be set before Redraw is called.
    if (title) title->text = "LOT EDITOR: " + lotName + (changed ? " *" : "");
}

}  // namespace game
