#pragma once

#include "core/scene/game_object.h"
#include "core/scene/transform.h"

namespace game {

// The main menu's panels in drawing order, later ones on top: the scene builder makes them
// empty and hidden (all but the main panel), the panel builders fill them. Overlays lie
// above the screens they open from, and the policy question above everything but the
// loading screen.
struct MenuLayers {
    engine::Transform* canvas = nullptr;
    engine::GameObject* main = nullptr;
    engine::GameObject* mode = nullptr;
    engine::GameObject* garage = nullptr;
    engine::GameObject* missionLevels = nullptr;
    engine::GameObject* parkingLevels = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* controls = nullptr;  // opened from the settings
    engine::GameObject* dailyReward = nullptr;
    engine::GameObject* timedRewards = nullptr;
    engine::GameObject* achievements = nullptr;
    engine::GameObject* rating = nullptr;
    engine::GameObject* quit = nullptr;
    engine::GameObject* notEnoughCoins = nullptr;
    engine::GameObject* confirmPurchase = nullptr;  // "Buy Minibus for 1500 coins?"
    engine::GameObject* coinStore = nullptr;  // the garage's; the watch-video store opens over it
    engine::GameObject* store = nullptr;
    engine::GameObject* policy = nullptr;
    engine::GameObject* reminders = nullptr;  // asked right after the policy
    engine::GameObject* loading = nullptr;  // carries the SceneLoader

    static MenuLayers Make(engine::Transform* canvas, float loadingSeconds);
};

}  // namespace game
