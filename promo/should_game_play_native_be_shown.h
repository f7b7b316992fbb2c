#pragma once

#include "core/behaviour.h"
#include "core/game_object.h"
#include "core/ref.h"

namespace game {

// Shows the gameplay promotion panel while the remote switch for cross-promotion is on.
class ShouldGamePlayNativeBeShown : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> customGamePlayNativePanel;

    void OnEnable() override;
    void HideIcons();
};

}  // namespace game
