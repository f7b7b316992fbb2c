/*
 * Finds shown objects and their labels by name or path for the scene tests.
 */
#include "tests/content/game_scenes_fixture.h"

#include "content/main_menu_builder.h"
#include "core/ui/text.h"

namespace game::testing {

engine::GameObject* GameScenesTest::FindShown(const std::string& path) {
    // "Panel/Child/Label" splits at the first slash into the object "Panel" and the path
    // "Child/Label" below it.
    const size_t slash = path.find('/');
    engine::GameObject* top = engine::GameObject::Find(path.substr(0, slash));
    if (!top || slash == std::string::npos) return top;
    engine::Transform* below = top->transform()->Find(path.substr(slash + 1));
    return below && below->gameObject()->activeInHierarchy() ? below->gameObject() : nullptr;
}

std::string GameScenesTest::LabelOf(const std::string& path) {
    engine::GameObject* object = FindShown(path);
    engine::Text* label = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    // A missing label gives a text naming the path, so the failed comparison explains itself.
    return label ? label->plainText() : "<no label on '" + path + "'>";
}

void GameScenesTest::RegisterMenu() { MainMenuBuilder::Register(*engine, content); }

}  // namespace game::testing
