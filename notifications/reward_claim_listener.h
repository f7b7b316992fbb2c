#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "notifications/reward_tally.h"

namespace game {

// While enabled, adds every claim of the shared reward component `Source` (its claim event
// passes the day or index) to the reward tally. A claim made while disabled is not counted.
template <class Source>
class RewardClaimListener : public engine::Behaviour {
public:
    void OnEnable() override {
        source_ = Source::Instance();
        if (source_) source_->onClaimPrize.AddListener(this, &RewardClaimListener::Count);
    }
    void OnDisable() override {
        if (source_) source_->onClaimPrize.RemoveListener(this, &RewardClaimListener::Count);
        source_.reset();
    }

protected:
    void Count(int key) {
        if (source_) RewardTally::Add(source_->GetReward(key));
    }

private:
    // The component subscribed to, so the handler is removed from that same one.
    engine::Ref<Source> source_;
};

}  // namespace game
