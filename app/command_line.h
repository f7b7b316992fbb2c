#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    std::optional<int> frames;  // stop after this many frames
    std::filesystem::path dataDir;  // empty with freshDataDir
    bool freshDataDir = false;      // the whole-game autoplay without --data-dir: a new temporary folder
    bool autoplay = false;          // play by itself and report how it went
    bool checkLevels = false;       // check the level data and exit
    std::filesystem::path checkLevelsDir;  // with checkLevels: a player's levels (mission/, parking/) instead
    bool analyticsReport = false;   // print what the analytics recorded in the data dir, then stop
    bool notifications = false;     // list the scheduled notifications, then stop
    std::optional<uint64_t> showNotification;  // show this scheduled reminder (a timer's call), then stop
    std::optional<int> mission;     // the mission level (0-based) the autopilot plays
    std::optional<int> parking;     // or the parking level (0-based)
    std::optional<int> levels;      // the whole-game autoplay: levels per mode
    std::filesystem::path screenshot;  // with --frames: the last frame drawn is saved here
    std::filesystem::path assetsDir;   // --assets; empty: found from the executable (AssetsLocator)
    std::optional<uint32_t> seed;      // of the game's random numbers; none: from the clock
    bool offline = false;              // the network reads as none whatever the system has
    bool serve = false;                // run the content server alone
    std::optional<int> port;           // with serve: its port (0: a free one)
    std::filesystem::path replay;      // play this recorded run back, then stop
    bool byKeys = false;               // the one-level autoplay drives with the keyboard
    // When the program started (the options are read first thing), for start-up timings.
    std::chrono::steady_clock::time_point launchedAt = std::chrono::steady_clock::now();

    // --autoplay without a level: the whole game from the start scene.
    bool wholeGameAutoplay() const { return autoplay && !mission && !parking; }
};

// Parses the command line; on a mistake returns nothing and says why in `error`.
std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);
std::string CommandLineHelp();
// $XDG_DATA_HOME/shuttle-trails, else ~/.local/share/shuttle-trails.
std::filesystem::path DefaultDataDir();

}  // namespace game
