#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/last_instance_wins.h"
#include "core/scene/ref.h"

namespace game {

// The coin store the garage opens: one coin pack for one rewarded ad.
class Store : public engine::Behaviour, public engine::LastInstanceWins<Store> {
public:
    engine::Ref<engine::GameObject> storePanel;
    int currentReward = 0;  // the pending reward kind; 1 is the coin pack
    using LastInstanceWins::instance;  // the last one created

    static constexpr int kCoinPack = 1;

    void Awake() override;

    void OpenStore();
    void CloseStore();
    // Asks for the rewarded ad that pays the coin pack.
    void RewardCoinPack1();
    // Pays the pending reward directly: the coin pack's coins.
    void RewardUser();
};

}  // namespace game
