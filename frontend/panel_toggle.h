#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

namespace game {

// A menu button's way to show or hide one panel that no screen controller opens or closes
// (reward screens, the rating prompt, the store), with the menu's click.
class PanelToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;

    void Open();
    void Close();
};

}  // namespace game
