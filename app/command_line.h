#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;           // print the name and version, then stop
    bool listSettings = false;      // print the settings table, then stop
    std::optional<int> frames;  // stop after this many frames
    std::filesystem::path dataDir;  // empty with freshDataDir
    bool dataDirGiven = false;      // by --data-dir: its settings.json is the player's, not ~/.config's
    bool freshDataDir = false;      // the whole-game autoplay without --data-dir: a new temporary folder
    bool autoplay = false;          // play by itself and report how it went
    bool checkLevels = false;       // check the level data and exit
    bool bakeNavMeshes = false;     // check the level data, writing the baked navigation meshes anew
    std::filesystem::path checkLevelsDir;  // with checkLevels: a player's levels (mission/, parking/) instead
    bool analyticsReport = false;   // print what the analytics recorded in the data dir, then stop
    bool notifications = false;     // list the scheduled notifications, then stop
    bool removeReminders = false;   // remove every reminder timer of the user manager, then stop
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

// One option of the command line: "--frames", the word for its value ("N"; empty for a
// switch), what it does (one paragraph), and how its value is taken (false with `error` set
// when the value will not do).
struct CommandLineOption {
    std::string name;
    std::string value;
    std::string help;
    bool (*apply)(LaunchOptions& options, const std::string& value, std::string& error);
    // The value may be left out (written "[DIR]"): then it is the next argument only when that
    // is not an option, and may be empty.
    bool valueOptional = false;
};

// Every option, in the order --help lists them: the one source of the parser, --help, the
// manual page and docs/command-line.md.
const std::vector<CommandLineOption>& CommandLineOptions();
// The option of that name ("-h" is --help); nothing when there is none.
const CommandLineOption* FindCommandLineOption(std::string_view name);

// Parses the command line ("--option VALUE" or "--option=VALUE"); on a mistake returns
// nothing and says why, in one line, in `error`.
std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);
std::string CommandLineHelp();
// "shuttle-trails 0.1.0" and a line end.
std::string VersionText();
// `text` broken at spaces into lines of at most `width` characters, every line after the
// first starting with `indent`.
std::string WrapText(const std::string& text, size_t width, const std::string& indent);
// $XDG_DATA_HOME/shuttle-trails, else ~/.local/share/shuttle-trails.
std::filesystem::path DefaultDataDir();
// $XDG_CONFIG_HOME/shuttle-trails/settings.json, else ~/.config/shuttle-trails/settings.json;
// empty without either variable.
std::filesystem::path PlayerSettingsFile();

}  // namespace game
