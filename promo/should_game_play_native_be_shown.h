#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

namespace game {

// Shows the gameplay promotion panel while the remote switch for cross-promotion is on.
class ShouldGamePlayNativeBeShown : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> customGamePlayNativePanel;

    void OnEnable() override;
    void HideIcons();
};

}  // namespace game
