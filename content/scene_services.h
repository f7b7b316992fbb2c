#pragma once

namespace game {

// The services every scene relies on, on kept-alive objects. Each is made only when missing,
// so a scene opened directly (without the start scene) has them too.
class SceneServices {
public:
    // Progress store (with the more-games and privacy-policy links of the settings), coin
    // balance, logging, routines, the main-thread queue, the ad facade, the analytics
    // wrappers (the SDK itself is started by the start scene), the ping check and the offline key.
    static void Ensure();
    // Opens the logging gate for the components' own lines (closed as shipped).
    static constexpr const char* kComponentLinesSetting = "logging.componentLines";
    // The sound hub with the game's clips.
    static void EnsureSoundHub();
};

}  // namespace game
