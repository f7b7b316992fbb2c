#pragma once

#include "core/scene/behaviour.h"

namespace game {

// Going offline as a player can, without touching the machine's network: pinned, the
// reachability every part of the game reads (ShowAdsController::IsInternetAvailable and the
// rest) is none. `--offline` pins it at launch; the developer key switches it in play.
class OfflineSwitch : public engine::Behaviour {
public:
    static constexpr const char* kKeyName = "F8";

    static void PinOffline(bool pinned);
    static bool IsPinnedOffline();

    void Update() override;  // the key
};

}  // namespace game
