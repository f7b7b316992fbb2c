#pragma once

#include "core/event.h"
#include "core/singleton.h"

namespace game {

// The coin hub: the stored balance and the event every coin label follows.
class Data_Container : public engine::Singleton<Data_Container> {
public:
    engine::Event<> onCoinsUpdate;

    // Reads the stored "Coins" at the moment of the call.
    int Coins() const;
    // Stores the balance, then announces it.
    void SetCoins(int value);
};

}  // namespace game
