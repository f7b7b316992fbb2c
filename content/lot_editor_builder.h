#pragma once

#include "content/game_scenes.h"

namespace engine {
class Engine;
}

namespace game {

class LotEditor;

// The scene "LotEditor": the lot editor over the player's lot named by "EditedLot" (a new
// lot, "My lot N", when that is empty or names no lot the editor made), saving into the
// player's parking levels.
class LotEditorBuilder {
public:
    static constexpr const char* kSceneName = "LotEditor";
    static constexpr const char* kCellPrefix = "Cell";  // "Cell 3 5" is column 3 of row 5
    static constexpr const char* kSaveButton = "SaveButton";
    static constexpr const char* kTestDriveButton = "TestDriveButton";
    static constexpr const char* kBackButton = "EditorBackButton";
    static constexpr const char* kStatusLabel = "EditorStatus";

    static void Register(engine::Engine& engine, const GameContent& content);
    static LotEditor* Build(const GameContent& content);
    // The first free name "My lot N" in the player's parking folder.
    static std::string NewLotName(const std::filesystem::path& folder);
};

}  // namespace game
