/*
 * Writes the coin balance into up to two labels, one plain and one rich text. Awake finds labels
 * that weren't assigned, OnEnable shows the balance and subscribes to the hub's change event, and
 * OnDisable unsubscribes.
 */
#include "progress/coins_updater.h"

#include "core/system/debug_extensions.h"
#include "core/scene/game_object.h"
#include "progress/data_container.h"

#include <exception>

namespace game {

namespace {

// Null when no label under the root has the wanted setting; UpdateCoins then skips that one.
engine::Text* FirstLabel(const engine::GameObject& root, bool richText) {
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>())
        if (label->supportRichText == richText) return label;
    return nullptr;
}

}  // namespace

void CoinsUpdater::Awake() {
    if (!coinsText) coinsText = FirstLabel(*gameObject(), false);
    if (!coinsTextRich) coinsTextRich = FirstLabel(*gameObject(), true);
}

void CoinsUpdater::OnEnable() {
    // Shown at once, since the event only reports later changes and the balance may have moved
    // while this was disabled.
    UpdateCoins();
    if (Data_Container* coins = Data_Container::Instance()) {
        coins->onCoinsUpdate.AddListener(this, &CoinsUpdater::UpdateCoins);
        subscribedTo_ = coins;
    }
}

void CoinsUpdater::OnDisable() {
    // Empty if no hub existed on enabling, or if it has gone since.
    if (subscribedTo_) subscribedTo_->onCoinsUpdate.RemoveListener(this, &CoinsUpdater::UpdateCoins);
    subscribedTo_.reset();
}

void CoinsUpdater::UpdateCoins() {
    try {
        Data_Container* coins = Data_Container::Instance();
        // Without a hub the labels keep the text they have.
        if (!coins) return;
        const std::string shown = leftExtensionText + std::to_string(coins->Coins()) + rightExtensionText;
        if (coinsText) coinsText->text = shown;
        if (coinsTextRich) coinsTextRich->text = shown;
    } catch (const std::exception& error) {
        engine::DebugExtensions::LogError(error.what());
        throw;
    }
}

}  // namespace game
