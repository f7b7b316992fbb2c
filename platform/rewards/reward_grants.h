#pragma once

#include "core/system/logger.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Where the reward components pay a claim. The platform layer cannot see the game, so the
// game connects its grants here (the coin hub does so when it is set up). A claim made while
// its grant is not connected is refused and logged, so the player does not lose it.
struct RewardGrants {
    static inline std::function<void(int day, int reward)> daily;
    static inline std::function<void(int index)> timed;
    static inline std::function<void(int achievementId)> achievement;

    // True when `grant` is connected; otherwise logs that the `what` claim was refused.
    template <class F>
    static bool Connected(const std::function<F>& grant, std::string_view what) {
        if (grant) return true;
        engine::Logger::Error(std::string(what) + " not claimed: no grant is connected");
        return false;
    }

    static void Disconnect() {
        daily = nullptr;
        timed = nullptr;
        achievement = nullptr;
    }
};

}  // namespace platform
