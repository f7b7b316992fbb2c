#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <string>

namespace game {

class Data_Container;

// On every coin label: shows the balance and follows each change while enabled.
class CoinsUpdater : public engine::Behaviour {
public:
    // Empty ones are taken from the children when created: the first plain label (no rich
    // text) and the first rich-text label.
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> coinsTextRich;
    std::string leftExtensionText;
    std::string rightExtensionText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A failure is logged and passed on to the caller.
    void UpdateCoins();

private:
    // The hub subscribed to, so the subscription is dropped from the same one.
    engine::Ref<Data_Container> subscribedTo_;
};

}  // namespace game
