/*
 * Forces the game's reachability to none or lets it follow the system, by a call or by a key. The
 * pinned state lives in Reachability alone, so both ways act on the same state.
 */
#include "device/offline_switch.h"

#include "core/system/debug_extensions.h"
#include "core/input/input.h"
#include "core/system/logger.h"
#include "core/system/reachability.h"

namespace game {

using engine::NetworkReachability;
using engine::Reachability;

void OfflineSwitch::PinOffline(bool pinned) {
    // An empty optional lifts the override.
    Reachability::Override(pinned ? std::optional(NetworkReachability::NotReachable) : std::nullopt);
    engine::Logger::Info(pinned ? "Network pinned to none: the game plays offline"
                                : "Network follows the system again");
}

bool OfflineSwitch::IsPinnedOffline() { return Reachability::Overridden() == NetworkReachability::NotReachable; }

void OfflineSwitch::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F8)) return;
    // Read before the change, so each key press flips the current state.
    const bool pinned = !IsPinnedOffline();
    PinOffline(pinned);
    engine::DebugExtensions::ShowAndroidToastMessage(
        std::string(pinned ? "Offline: no network for the game" : "Online: the network follows the system") + " (" +
        kKeyName + ")");
}

}  // namespace game
