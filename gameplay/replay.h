#pragma once

#include "core/input/input_frame.h"
#include "core/storage/preference_store.h"
#include "core/math/quaternion.h"
#include "core/flow/time.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// How a recorded level run ended, taken on the frame its result overlay appeared.
struct ReplayEnd {
    std::string result;  // "complete", "fail" or "none" (no overlay yet)
    int coins = 0;
    double gameSeconds = 0;  // game time since the level scene was built
    engine::Vector3 position;  // the vehicle's, exactly
    engine::Quaternion rotation;

    // Empty when both are the same to the bit; else what differs, for the player.
    std::string DifferenceFrom(const ReplayEnd& other) const;
};

// One level run, as written to `<data dir>/replays/*.replay`: what the game was, the state
// the level started from (progress, clocks, the run's own seed) and, per frame, the real
// time the frame was given and the input it saw. The format is text, one thing a line, and
// described for players in docs/playing.md; kFormatVersion goes up with every change.
struct Replay {
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kMagic = "shuttle-trails replay";

    std::string gameVersion;
    std::string mode;  // "mission" or "parking"
    int level = 0;     // 0-based
    std::string levelCheck;  // fingerprint of the level's files; a changed level is refused
    uint32_t seed = 0;       // the run's random numbers start from it
    int screenWidth = 0, screenHeight = 0;
    engine::TimeState clock;  // as the level scene was built
    std::map<std::string, engine::PreferenceStore::Value, std::less<>> preferences;
    std::vector<engine::InputFrame> frames;
    ReplayEnd end;

    std::string Write() const;
    // Nothing, and why in `error`, for a file of another format version or a damaged one.
    static std::optional<Replay> Read(const std::string& text, std::string& error);
};

}  // namespace game
