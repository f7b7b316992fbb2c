/*
 * Builds the lot editor's screen and wires it to one LotEditor component. Build takes the name of
 * the lot to edit from the preferences, reads its grid through LotFile or falls back to a fresh
 * name, then lays out the cells, tools and action buttons whose presses call the editor. Saving a
 * lot and finding its level number are handed to the editor as two callbacks. The grid must be in
 * place before the cells are made, and the editor's object wakes only after its fields are filled.
 */
#include "content/lot_editor_builder.h"

#include "content/lot_file.h"
#include "content/main_menu_builder.h"
#include "content/menu_parts.h"
#include "content/player_levels.h"
#include "content/scene_services.h"
#include "content/ui_parts.h"
#include "core/scene/engine.h"
#include "core/storage/player_prefs.h"
#include "frontend/lot_editor.h"
#include "frontend/scene_loader.h"
#include "progress/preference_keys.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// The side is one unit less than the pitch, which leaves a thin gap between neighbouring cells.
constexpr float kCellPitch = 21, kCellSide = 20;

// Appends the cells row by row, so a cell's place in editor.cells is row * kColumns + column, the
// same number its press passes on. Changing the loop order would break that match.
void Cells(Transform* at, LotEditor& editor) {
    for (int row = 0; row < LotGrid::kRows; ++row)
        for (int column = 0; column < LotGrid::kColumns; ++column) {
            // Row 0, where the bus starts, at the foot of the screen.
            const Vector2 position{(static_cast<float>(column) - LotGrid::kColumns / 2) * kCellPitch,
                                   (static_cast<float>(row) - LotGrid::kRows / 2) * kCellPitch - 30};  // clear of the banners
            const std::string name = std::string(LotEditorBuilder::kCellPrefix) + " " + std::to_string(column) + " " +
                                     std::to_string(row);
            auto* cell = P::Face<engine::Button>(at, name, "", P::kCentre, position, {kCellSide, kCellSide});
            if (auto* mark = cell->gameObject()->GetComponentInChildren<engine::Text>(true)) mark->fontSize = 13;
            // Keyboard focus begins on the start cell, so the editor's grid must already be the
            // one being edited.
            cell->startsFocused = editor.grid.start().column == column && editor.grid.start().row == row;
            M::Bind(*cell, &editor, &LotEditor::Press, row * LotGrid::kColumns + column);
            editor.cells.push_back(cell);
        }
}

// Tool k is bound with the numbers 0 to 4, while the object names and captions count from 1:
// "Tool3" is the bay and passes 2.
void Tools(Transform* at, LotEditor& editor) {
    static const char* const kNames[] = {"1  BARRIER", "2  CONE", "3  BAY", "4  START", "5  ERASE"};
    for (int k = 0; k < 5; ++k) {
        // The buttons are 60 high and 72 apart, at heights 230, 158, 86, 14 and -58, which leaves
        // room for TURN at -160.
        auto* button = P::Face<engine::Button>(at, std::string("Tool") + std::to_string(k + 1), kNames[k], P::kLeft,
                                               {150, 230 - 72.0f * static_cast<float>(k)}, {240, 60});
        M::Bind(*button, &editor, &LotEditor::ChooseTool, k);
        editor.tools.push_back(button);
    }
    P::ButtonTo(at, "TurnButton", "R  TURN", P::kLeft, {150, -160}, {240, 60}, &editor, &LotEditor::TurnAtCursor);
    P::Label(at, "Help", "Click a cell, or move with the arrow keys and press Return, to use the tool there. "
                         "R turns the bay or the start under the cursor.",
             P::kLeft, {150, -260}, {260, 120}, 16);
}

}  // namespace

// Tries the numbers upwards from 1 and takes the first gap: with "My lot 1" and "My lot 3" on disk
// the answer is "My lot 2". An error while looking counts as not existing, so it ends the search
// instead of throwing.
std::string LotEditorBuilder::NewLotName(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        const std::string name = "My lot " + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(folder / (name + ".json"), error)) return name;
    }
}

LotEditor* LotEditorBuilder::Build(const GameContent& content) {
    SceneServices::Ensure();
    SceneServices::EnsureSoundHub();
    Transform* canvas = P::Canvas("Canvas");
    const engine::Color screen = M::kScreenColour;
    GameObject* panel = P::Panel(canvas, "LotEditorPanel", true, &screen);
    Transform* at = panel->transform();

    GameObject* holder = GameObject::Create("LotEditor");
    holder->SetActive(false);  // its fields are set before it starts
    auto* editor = holder->AddComponent<LotEditor>();
    const std::filesystem::path folder = content.playerLevels ? content.playerLevels->Folder(true) : "";
    const std::string edited = engine::PlayerPrefs::GetString(PreferenceKeys::kEditedLot, "");
    std::string error;
    // An empty preference asks for a new lot and reads no file, so the error text stays empty.
    std::optional<LotGrid> grid = edited.empty() ? std::nullopt : LotFile::ReadGrid(folder / (edited + ".json"), error);
    // A lot that could not be read also gets a new name, so saving does not write over the file
    // that failed to open.
    editor->lotName = grid ? edited : NewLotName(folder);
    if (grid) editor->grid = *grid;

    editor->title = P::Label(at, "EditorTitle", "", P::kRight, {-20, 290}, {420, 40}, 26);
    Cells(at, *editor);
    Tools(at, *editor);
    P::ButtonTo(at, kSaveButton, "SAVE", P::kRight, {-170, 200}, {260, 70}, editor, &LotEditor::Save);
    P::ButtonTo(at, kTestDriveButton, "TEST DRIVE", P::kRight, {-170, 110}, {260, 70}, editor, &LotEditor::TestDrive);
    P::ButtonTo(at, kBackButton, "BACK", P::kRight, {-170, 20}, {260, 70}, editor, &LotEditor::Back)->isCancel = true;
    editor->status = P::Label(at, kStatusLabel,
                              grid || edited.empty() ? "Saves to " + folder.string() : "Cannot open " + edited + ": " + error,
                              P::kRight, {-170, -160}, {300, 220}, 16);
    editor->loadingPanel = P::LoadingScreen(canvas, "LoadingPanel", true, MainMenuBuilder::kLoadSeconds)->gameObject();

    // The folder is captured by value because the editor calls this long after Build has returned.
    editor->save = [folder](const LotGrid& lot, const std::string& name, std::string& why) {
        return LotFile::Save(lot, folder, name, why);
    };
    // Level numbers count the shipped parking levels first, then the player's playable lots in
    // entry order. With 10 shipped levels and the entries A (playable), B (refused) and C
    // (playable), C is level 10 + 1 = 11; B gives -1 with its problem in `why`.
    editor->levelOf = [mine = content.playerLevels, shipped = static_cast<int>(content.parkingLevelsName.size())](
                          const std::string& name, std::string& why) {
        if (!mine) return -1;
        // Reads the folder again, so that a lot saved a moment ago is among the entries.
        mine->Refresh();
        int playable = 0;
        for (const PlayerLevels::Entry& entry : mine->Entries(true)) {
            if (entry.name == name) {
                why = entry.problem;
                return entry.playable() ? shipped + playable : -1;
            }
            if (entry.playable()) ++playable;
        }
        why = name + " was not found";
        return -1;
    };
    holder->SetActive(true);
    return editor;
}

void LotEditorBuilder::Register(engine::Engine& engine, const GameContent& content) {
    // The recipe keeps its own copy of the content, since it runs whenever the scene is loaded,
    // after this call is over.
    engine.scenes().Register(kSceneName, engine::SceneRecipe{nullptr, [content](engine::Scene&, const engine::SceneRecipe::Prepared&) {
                                 Build(content);
                             }});
}

}  // namespace game
