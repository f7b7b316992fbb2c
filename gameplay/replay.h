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

// Where the vehicle stood at a moment of a run, in game seconds since the level was built.
struct ReplayPose {
    double seconds = 0;
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// One level run, as written to `<data dir>/replays/*.replay`: what the game was, the state
// the level started from (progress, clocks, the run's own seed) and, per frame, the real
// time the frame was given and the input it saw; since version 2 also the vehicle's path and
// the moments the run reached its zones, which a ghost of the run is drawn from. The format
// is text, one thing a line, and described for players in docs/playing.md; kFormatVersion
// goes up with every change, and every version from kOldestFormatVersion is still read.
struct Replay {
    static constexpr int kFormatVersion = 2;
    static constexpr int kOldestFormatVersion = 1;
    // The vehicle's pose is noted this often (game seconds): a bus moves a metre or two in
    // between, which a ghost drawn from the notes fills in smoothly.
    static constexpr double kPoseInterval = 0.1;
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
    std::vector<ReplayPose> poses;  // in time order; none in a version 1 file
    std::vector<double> zones;      // game seconds at each zone reached (pick-up, drop-off, the spot)
    ReplayEnd end;

    std::string Write() const;
    // Nothing, and why in `error`, for a file of another format version or a damaged one.
    static std::optional<Replay> Read(const std::string& text, std::string& error);
};

}  // namespace game
