#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

namespace game {

namespace {

// All of `text` as a number of that type: no spaces or letters after it.
template <class Number>
bool ParseWhole(const std::string& text, Number& out) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    if (!ParseWhole(text, value) || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

std::string CommandLineHelp() {
    return "Usage: shuttle-trails [options]\n"
           "  --headless         run without a window, frames stepped at a fixed 60 Hz\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     keep the progress and settings files in DIR\n"
           "                     (default: $XDG_DATA_HOME/shuttle-trails or ~/.local/share/shuttle-trails)\n"
           "  --autoplay         play by itself, print a transcript and a JSON result, exit 0 when\n"
           "                     every level played was completed. Alone: the whole game from the\n"
           "                     start scene (consent, policy, menu, K levels of each mode), on a\n"
           "                     new temporary data folder unless --data-dir is given\n"
           "  --levels K         with --autoplay alone: levels played per mode (default 3, at least 1)\n"
           "  --mission N        with --autoplay: play only mission level N, 0 first\n"
           "  --parking N        with --autoplay: play only parking level N, 0 first\n"
           "  --by-keys          with --mission or --parking: drive with the keyboard, as a player\n"
           "                     without a mouse, so the run's replay holds all it did\n"
           "  --replay FILE      play a recorded run (<data dir>/replays/*.replay) back, in the window\n"
           "                     (P pause, F 4x speed, C free camera, Esc stop) or --headless; exit 0\n"
           "                     when it ends as recorded (result, coins, game time, the vehicle's pose)\n"
           "  --screenshot FILE  with --frames, save the last frame the window draws as a PNG\n"
           "  --assets DIR       read the game's data from DIR (default: the assets folder next to the\n"
           "                     executable, else ../share/shuttle-trails from it)\n"
           "  --seed N           seed the game's random numbers with N (0 to 4294967295), so a run\n"
           "                     can be played again (default: from the clock)\n"
           "  --analytics-report print what the analytics recorded in the data folder (sessions, play\n"
           "                     time, levels started, completed and failed, ad impressions and revenue)\n"
           "  --notifications    list the scheduled notifications, times in local time\n"
           "  --show-notification KEY\n"
           "                     show the scheduled reminder KEY if it is due (what the reminder timers\n"
           "                     of a closed game run), then stop\n"
           "  --offline          play as if the device had no network: every download, ad and check\n"
           "                     sees none (F8 in the game switches this on and off)\n"
           "  --serve            run only the content server (assets/remote/ on 127.0.0.1), print its\n"
           "                     URL and serve until Ctrl-C\n"
           "  --port N           with --serve: listen on port N (default: contentServer.port, 0 = a free one)\n"
           "  --check-levels     check every level, environment and vehicle file and that every\n"
           "                     zone and spot can be reached; print each problem (file: member:\n"
           "                     what) and exit 1 if there is one, else 0\n"
           "  --check-levels DIR check a player's own levels instead: DIR/mission/*.json and\n"
           "                     DIR/parking/*.json (as in <data dir>/levels/), against the shipped\n"
           "                     environments and vehicles\n"
           "  --help             show this text\n";
}

std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        // A file or a folder: given, and not empty.
        auto path = [&](const char* what, std::filesystem::path& out) {
            const std::string* text = value(argument.c_str());
            if (!text) return false;
            if (text->empty()) {
                error = argument + " needs " + what;
                return false;
            }
            out = *text;
            return true;
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--frames") {
            const std::string* text = value("--frames");
            if (!text) return std::nullopt;
            int frames = 0;
            if (!ParseCount(*text, frames)) {
                error = "--frames needs a whole number of frames, not '" + *text + "'";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (argument == "--offline") {
            options.offline = true;
        } else if (argument == "--check-levels") {
            options.checkLevels = true;
            // An optional folder of the player's own levels follows.
            if (i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1][0] != '-')
                options.checkLevelsDir = arguments[++i];
        } else if (argument == "--analytics-report") {
            options.analyticsReport = true;
        } else if (argument == "--notifications") {
            options.notifications = true;
        } else if (argument == "--show-notification") {
            const std::string* text = value("--show-notification");
            if (!text) return std::nullopt;
            uint64_t key = 0;
            if (!ParseWhole(*text, key)) {
                error = "--show-notification needs the reminder's key, a whole number, not '" + *text + "'";
                return std::nullopt;
            }
            options.showNotification = key;
        } else if (argument == "--by-keys") {
            options.byKeys = true;
        } else if (argument == "--replay") {
            if (!path("a replay file", options.replay)) return std::nullopt;
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--mission" || argument == "--parking") {
            const std::string* text = value(argument.c_str());
            if (!text) return std::nullopt;
            int level = 0;
            if (!ParseCount(*text, level)) {
                error = argument + " needs a level number (0 first), not '" + *text + "'";
                return std::nullopt;
            }
            (argument == "--mission" ? options.mission : options.parking) = level;
        } else if (argument == "--levels") {
            const std::string* text = value("--levels");
            if (!text) return std::nullopt;
            int levels = 0;
            if (!ParseCount(*text, levels) || levels < 1) {
                error = "--levels needs a number of levels per mode, at least 1, not '" + *text + "'";
                return std::nullopt;
            }
            options.levels = levels;
        } else if (argument == "--screenshot") {
            if (!path("a file name", options.screenshot)) return std::nullopt;
        } else if (argument == "--seed") {
            const std::string* text = value("--seed");
            if (!text) return std::nullopt;
            uint32_t seed = 0;
            if (!ParseWhole(*text, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *text + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (argument == "--serve") {
            options.serve = true;
        } else if (argument == "--port") {
            const std::string* text = value("--port");
            if (!text) return std::nullopt;
            int port = 0;
            if (!ParseCount(*text, port) || port > 65535) {
                error = "--port needs a port number from 0 to 65535, not '" + *text + "'";
                return std::nullopt;
            }
            options.port = port;
        } else if (argument == "--data-dir") {
            if (!path("a folder", options.dataDir)) return std::nullopt;
        } else if (argument == "--assets") {
            if (!path("a folder", options.assetsDir)) return std::nullopt;
        } else {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    if (options.port && !options.serve) {
        error = "--port is only used with --serve";
        return std::nullopt;
    }
    if (options.serve && (options.autoplay || options.offline || options.headless || options.frames || !options.screenshot.empty())) {
        error = "--serve runs the content server alone; it takes only --port, --assets and --data-dir";
        return std::nullopt;
    }
    if (options.mission && options.parking) {
        error = "--mission and --parking cannot be played at once";
        return std::nullopt;
    }
    const bool levelGiven = options.mission || options.parking;
    if (!options.autoplay && (levelGiven || options.levels)) {
        error = std::string(options.mission ? "--mission" : options.parking ? "--parking" : "--levels") +
                " is only used with --autoplay";
        return std::nullopt;
    }
    if (options.byKeys && !levelGiven) {
        error = "--by-keys is only used with --autoplay and --mission or --parking";
        return std::nullopt;
    }
    if (!options.replay.empty() && (options.autoplay || options.serve || options.checkLevels)) {
        error = "--replay plays a recorded run; it cannot be used with --autoplay, --serve or --check-levels";
        return std::nullopt;
    }
    if (options.checkLevels && (options.autoplay || options.frames)) {
        error = "--check-levels only checks the data; it cannot be used with --autoplay or --frames";
        return std::nullopt;
    }
    if (levelGiven && options.levels) {
        error = "--levels is for the whole-game autoplay; it cannot be used with --mission or --parking";
        return std::nullopt;
    }
    if (!options.screenshot.empty() && (!options.frames || options.headless)) {
        error = "--screenshot needs --frames N and the window (not --headless)";
        return std::nullopt;
    }
    if ((options.analyticsReport || options.notifications || options.showNotification) &&
        (options.autoplay || options.headless || options.frames)) {
        error = std::string(options.analyticsReport ? "--analytics-report"
                            : options.notifications ? "--notifications"
                                                    : "--show-notification") +
                " only uses the data folder; it cannot be combined with playing";
        return std::nullopt;
    }
    if (options.dataDir.empty()) {
        if (options.wholeGameAutoplay()) options.freshDataDir = true;
        else options.dataDir = DefaultDataDir();
    }
    return options;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shuttle-trails";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "shuttle-trails";
    return std::filesystem::current_path() / "shuttle-trails-data";
}

}  // namespace game
