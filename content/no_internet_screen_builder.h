#pragma once

#include "core/math/color.h"
#include "core/ui/ui_palette.h"

namespace engine {
class Transform;
}

namespace game {

class ContinuesInternetConnectivityController;

// The network watcher of a level scene with its no-internet screen, a dimmed layer over the
// level that catches every press while the game stands frozen beneath it.
class NoInternetScreenBuilder {
public:
    static constexpr const char* kScreenName = "NoInternetScreen";
    static constexpr const char* kTitle = "NO INTERNET";
    // Off: the levels play on whatever the network does (the offline autoplay needs it so).
    static constexpr const char* kWatchSetting = "connectivity.watchLevels";
    static constexpr const char* kMessage = "Check your connection. The game goes on by itself once it is back.";
    static constexpr const char* kWaiting = "WAITING FOR THE NETWORK...";
    static constexpr engine::Color kWaitingColour = engine::UiPalette::kWaiting;

    // The screen is added to `canvas` hidden, above what is already on it.
    static ContinuesInternetConnectivityController* Build(engine::Transform* canvas);
};

}  // namespace game
