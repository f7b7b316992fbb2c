#include "progress/data_container.h"

#include "core/player_prefs.h"

namespace game {

int Data_Container::Coins() const { return engine::PlayerPrefs::GetInt("Coins", 0); }

void Data_Container::SetCoins(int value) {
    engine::PlayerPrefs::SetInt("Coins", value);
    onCoinsUpdate.Invoke();
}

}  // namespace game
