/*
 * Lays out one mode's level selection panel: a tab with the grid of the game's levels and a hidden
 * tab with the player's own. LevelSelection and PlayerLevelList go on the panel before the buttons
 * bound to their methods, and get the objects they work on through their fields. Order of creation
 * matters: a level button's children are looked up by position, and its place in levelButtons is
 * the number SelectLevel is bound to.
 */
#include "content/level_selection_builder.h"

#include "content/lot_file.h"
#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/ui/icon.h"
#include "core/ui/image.h"
#include "frontend/level_selection.h"
#include "frontend/player_level_list.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// Measures of one mode's grid. The pitch is the step from one button to the next, so it must
// exceed the button's size: 230 against 200 leaves a gap of 30 between mission columns.
struct Grid {
    int columns;
    Vector2 button;
    Vector2 pitch;
    int statusFont;
};
// Both grids fit the 1200 by 540 area Build gives them. Twenty mission buttons in 5 columns make 4
// rows, 3 * 128 + 110 = 494 high; sixty parking buttons in 10 columns make 6 rows, 5 * 84 + 74 =
// 494 high.
constexpr Grid kMissionGrid{5, {200, 110}, {230, 128}, 22};
constexpr Grid kParkingGrid{10, {104, 74}, {114, 84}, 15};

void StatusLabel(Transform* button, const Grid& grid) {
    P::Label(button, LevelSelectionBuilder::kStatusLabel, "", P::kBottom, {0, 6}, {grid.button.x, 24}, grid.statusFont);
}

void NumberLabel(Transform* button, const Grid& grid, int level) {
    P::Label(button, "Number", std::to_string(level + 1), P::kCentre, {0, 10}, {grid.button.x, grid.button.y / 2}, 32);
}

// A padlock in the tile's top right corner (the dimmed tile and its status say the rest).
void LockIcon(Transform* button, const Grid& grid) {
    // Scaled to the tile, so one function serves both grids: 28.6 wide on a 110 high mission
    // button, about 19 on a 74 high parking one.
    const float side = grid.button.y * 0.26f, inset = grid.button.y * 0.08f;
    GameObject* lock = P::Element(button, "Lock", P::kTopRight, {-inset, -inset}, {side, side});
    auto* icon = lock->AddComponent<engine::Icon>();
    icon->codePoint = engine::Icon::kLock;
    icon->color = M::kLockColour;
    icon->raycastTarget = false;
}

// The children sit where the mode's panel looks for them: mission buttons have the status
// label first and the lock second, parking buttons the lock first and the label third.
engine::Button* LevelButton(Transform* grid, bool parking, const Grid& layout, int level) {
    // Fills row by row from the left, with the columns centred on the grid's middle. Mission level
    // 7 lands in column 2 of row 1: left is -460, so x is -460 + 2 * 230 = 0 and y is -128.
    const int column = level % layout.columns, row = level / layout.columns;
    const float left = -layout.pitch.x * static_cast<float>(layout.columns - 1) / 2;
    const Vector2 position{left + layout.pitch.x * static_cast<float>(column), -layout.pitch.y * static_cast<float>(row)};
    GameObject* object = P::Element(grid, LevelSelectionBuilder::ButtonName(parking, level), P::kTop, position, layout.button);
    object->AddComponent<engine::Image>()->color = M::kTileColour;
    Transform* at = object->transform();
    if (parking) {
        LockIcon(at, layout);
        NumberLabel(at, layout, level);
        StatusLabel(at, layout);
    } else {
        StatusLabel(at, layout);
        LockIcon(at, layout);
        NumberLabel(at, layout, level);
    }
    return object->AddComponent<engine::Button>();
}

constexpr engine::Color kBrokenTile{0.30f, 0.30f, 0.32f, 1};
constexpr engine::Color kBrokenText{0.80f, 0.80f, 0.80f, 1};

// One of the player's levels: its name and PLAY, or greyed with why it cannot be played.
struct OwnRow {
    engine::Button* play;
    engine::Button* edit;  // null unless the lot editor made the lot
};
OwnRow OwnLevelRow(Transform* tab, size_t row, const PlayerLevels::Entry& entry, bool editable) {
    constexpr float kWidth = 960, kHeight = 56, kPitch = 62;
    // Rows hang from the tab's top, 62 apart: the first at -210, the seventh at -582, still inside
    // the 720 high tab.
    const float y = -210 - kPitch * static_cast<float>(row);
    GameObject* object = P::Element(tab, LevelSelectionBuilder::kOwnRowPrefix + std::to_string(row + 1), P::kTop,
                                    {-70, y}, {kWidth, kHeight});
    object->AddComponent<engine::Image>()->color = entry.playable() ? M::kTileColour : kBrokenTile;
    Transform* at = object->transform();
    // Placed by their left edges.
    P::Label(at, "Name", entry.name, P::kLeft, {16, 0}, {300, kHeight}, 24, engine::TextAnchor::MiddleLeft)
        ->singleLine = true;
    engine::Text* status = P::Label(at, LevelSelectionBuilder::kReasonLabel, entry.playable() ? "PLAY" : entry.problem,
                                    P::kLeft, {330, 0}, {620, kHeight - 4}, entry.playable() ? 24 : 14,
                                    entry.playable() ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    if (!entry.playable()) status->color = kBrokenText;
    auto* button = object->AddComponent<engine::Button>();
    button->interactable = entry.playable();
    // EDIT is a child of the tab and stands beside the row, as the row is itself a button. It
    // starts at 500 - 60 = 440, clear of the row's right edge at -70 + 480 = 410.
    engine::Button* edit = editable ? P::Face<engine::Button>(tab, LevelSelectionBuilder::kEditButton + std::to_string(row + 1),
                                                              "EDIT", P::kTop, {500, y}, {120, kHeight})
                                    : nullptr;
    return {button, edit};
}

// The MY LEVELS tab: the player's levels of the mode (with NEW LOT and EDIT for parking lots),
// and where to put level files.
void OwnLevels(Transform* panel, PlayerLevelList& list, bool parking, const std::vector<PlayerLevels::Entry>& own,
               const std::filesystem::path& folder) {
    GameObject* tab = P::Element(panel, LevelSelectionBuilder::kOwnLevels, P::kCentre, {}, {1280, 720});
    list.ownLevels = tab;
    Transform* at = tab->transform();
    P::ButtonTo(at, LevelSelectionBuilder::kGameLevelsButton, "GAME LEVELS", P::kTopLeft, {210, -80}, {230, 70}, &list,
                &PlayerLevelList::ShowGame);
    if (parking)
        P::ButtonTo(at, LevelSelectionBuilder::kNewLotButton, "NEW LOT", P::kTopRight, {-30, -150}, {180, 50}, &list,
                    &PlayerLevelList::NewLot)->startsFocused = true;
    const std::string hint = own.empty() ? "No levels of your own yet. Put level files in " + folder.string() +
                                               (parking ? " or press NEW LOT." : ".")
                                         : "Level files are read from " + folder.string();
    P::Label(at, "Folder", hint, P::kTopLeft, {40, -160}, {980, 30}, 16, engine::TextAnchor::MiddleLeft)->singleLine = true;
    int playable = 0;
    // Rows beyond the limit are not built; the label after the loop counts them, so 9 levels give
    // 7 rows and "and 2 more".
    for (size_t row = 0; row < own.size() && row < LevelSelectionBuilder::kOwnRows; ++row) {
        const PlayerLevels::Entry& entry = own[row];
        std::string ignored;
        // The grid is read just to learn whether it can be; the reason for a failure is dropped,
        // and the lot gets no EDIT. Mission files are not read here.
        const bool editable = parking && LotFile::ReadGrid(entry.file, ignored).has_value();
        const OwnRow shown = OwnLevelRow(at, row, entry, editable);
        // Each row adds an entry, empty where there is no EDIT, so the row number Edit is bound to
        // is also the index here.
        list.editableLots.push_back(editable ? entry.name : "");
        if (shown.edit) M::Bind(*shown.edit, &list, &PlayerLevelList::Edit, static_cast<int>(row));
        if (entry.playable()) {
            // Play is given a count of playable levels and not the row: with a broken level in row
            // 1, rows 0 and 2 are bound to 0 and 1.
            M::Bind(*shown.play, &list, &PlayerLevelList::Play, playable++);
            shown.play->startsFocused = true;
        }
    }
    if (own.size() > LevelSelectionBuilder::kOwnRows)
        P::Label(at, "More", "and " + std::to_string(own.size() - LevelSelectionBuilder::kOwnRows) + " more", P::kBottom,
                 {0, 20}, {600, 30}, 18);
    tab->SetActive(false);
}

}  // namespace

std::string LevelSelectionBuilder::ButtonName(bool parking, int level) {
    return std::string(parking ? "ParkingLevel" : "MissionLevel") + std::to_string(level + 1);
}

LevelSelection* LevelSelectionBuilder::Build(GameObject& panel, bool parking, int playableLevels,
                                             GameObject* garagePanel, GameObject* loadingPanel,
                                             const std::vector<PlayerLevels::Entry>& own,
                                             const std::filesystem::path& ownFolder) {
    auto* selection = panel.AddComponent<LevelSelection>();
    selection->isParkingMode = parking;
    selection->playableLevels = playableLevels;
    selection->vehicleSelectionPanel = garagePanel;
    selection->loadingPanel = loadingPanel;

    Transform* at = panel.transform();
    M::Title(at, parking ? "PARKING LEVELS" : "MISSION LEVELS");
    M::CoinLabel(at, P::kTopRight, M::kCoinLabelPosition);
    P::ButtonTo(at, parking ? kParkingBackButton : kMissionBackButton, "BACK", P::kTopLeft, M::kBackButtonPosition, M::kBackButtonSize,
                selection, &LevelSelection::Back)->isCancel = true;
    auto* list = panel.AddComponent<PlayerLevelList>();
    list->selection = selection;
    list->firstLevel = playableLevels;
    GameObject* gameLevels = P::Element(at, "GameLevels", P::kCentre, {}, {1280, 720});
    list->gameLevels = gameLevels;
    // Has the same offset as GAME LEVELS in the other tab, and both tabs are centred and 1280 by
    // 720, so the two switches share one place on the screen.
    P::ButtonTo(gameLevels->transform(), kOwnLevelsButton, "MY LEVELS", P::kTopLeft, {210, -80}, {210, 70}, list,
                &PlayerLevelList::ShowOwn);
    OwnLevels(at, *list, parking, own, ownFolder);
    const Grid& layout = parking ? kParkingGrid : kMissionGrid;
    Transform* grid = P::Element(gameLevels->transform(), "Grid", P::kTop, {0, -160}, {1200, 540})->transform();
    const int buttons = parking ? kParkingButtons : kMissionButtons;
    // Levels from playableLevels on get a button too; the count went to the selection above, and
    // nothing is locked here.
    for (int level = 0; level < buttons; ++level) {
        engine::Button* button = LevelButton(grid, parking, layout, level);
        M::Bind(*button, selection, &LevelSelection::SelectLevel, level);
        // The keyboard's focus starts on the first level that can be played, not on BACK;
        // locked ones are not interactable and so never take it.
        button->startsFocused = true;
        selection->levelButtons.push_back(button);
    }
    return selection;
}

}  // namespace game
