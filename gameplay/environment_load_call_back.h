#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/last_instance_wins.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

namespace game {

// Sits in every environment scene and tells the running mission level that it has arrived.
class EnvironmentLoadCallBack : public engine::Behaviour, public engine::LastInstanceWins<EnvironmentLoadCallBack> {
public:
    engine::Ref<engine::GameObject> env;

    void Awake() override;

private:
    bool isSceneLoaded = false;
};

}  // namespace game
