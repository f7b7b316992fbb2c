#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/scene/ref.h"

namespace game {

// Makes its button open the watch-video store.
class WatchVideoStoreButtonClick : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;  // its own object's when not set

    void Awake() override;
    // Shows the scene's watch-video store, if it has one.
    void OpenWatchVideoStore();
};

}  // namespace game
