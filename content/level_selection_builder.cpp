#include "content/level_selection_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/ui/icon.h"
#include "core/ui/image.h"
#include "frontend/level_selection.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

struct Grid {
    int columns;
    Vector2 button;
    Vector2 pitch;
    int statusFont;
};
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

}  // namespace

std::string LevelSelectionBuilder::ButtonName(bool parking, int level) {
    return std::string(parking ? "ParkingLevel" : "MissionLevel") + std::to_string(level + 1);
}

LevelSelection* LevelSelectionBuilder::Build(GameObject& panel, bool parking, int playableLevels,
                                             GameObject* garagePanel, GameObject* loadingPanel) {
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
    const Grid& layout = parking ? kParkingGrid : kMissionGrid;
    Transform* grid = P::Element(at, "Grid", P::kTop, {0, -160}, {1200, 540})->transform();
    const int buttons = parking ? kParkingButtons : kMissionButtons;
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
