/*
 * Turns the program's arguments into a LaunchOptions and writes the help text, both from one
 * static table whose rows carry a name, a help paragraph and a small function that stores the
 * value. ParseCommandLine looks each argument up in the table, finds its value and hands it to the
 * row's function; once the arguments are read it tests the combinations and settles the data
 * folder. The parsing helpers report a mistake by returning false with `error` filled, and the
 * first mistake ends the parse. The default folders come from environment variables read at the
 * moment of the call.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <utility>

namespace game {

namespace {

// All of `text` as a number of that type: no spaces or letters after it.
template <class Number>
bool ParseWhole(const std::string& text, Number& out) {
    // The type decides the range: a value too large for Number is an error and not a wrapped
    // number. from_chars also refuses empty text, leading spaces and a plus sign, and for unsigned
    // types a minus sign. With "12x" it stops at the x, so `end` is short of the text's end and
    // the whole is refused. `out` changes only on success.
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Zero or more. "-1" is a valid int to ParseWhole, so the sign is tested here.
bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    if (!ParseWhole(text, value) || value < 0) return false;
    out = value;
    return true;
}

// Returning false lets a caller set the message and fail in one return statement.
bool Refuse(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// A file or a folder: given, and not empty.
bool TakePath(const char* option, const char* what, const std::string& text, std::filesystem::path& out, std::string& error) {
    // "--data-dir=" arrives here as empty text. It has to be refused, because an empty path in
    // LaunchOptions means that the option was not given.
    if (text.empty()) return Refuse(error, std::string(option) + " needs " + what);
    out = text;
    return true;
}

// The optional keeps level 0, the first one, apart from no level given.
bool TakeLevel(const char* option, const std::string& text, std::optional<int>& out, std::string& error) {
    int level = 0;
    if (!ParseCount(text, level)) return Refuse(error, std::string(option) + " needs a level number (0 first), not '" + text + "'");
    out = level;
    return true;
}

// Column where the help paragraphs start, counted from 0. kHelpWidth is the whole line including
// this column, so the paragraphs get 100 - 21 = 79 characters.
constexpr size_t kHelpColumn = 21;
constexpr size_t kHelpWidth = 100;

}  // namespace

// Fills lines greedily, word by word. `width` does not include `indent`, so the caller takes the
// indent off first. With width 9, "aa bbb cccc" has 6 characters on the line after "bbb"; 6 + 1 +
// 4 = 11 is too many, so "cccc" starts the next line.
std::string WrapText(const std::string& text, size_t width, const std::string& indent) {
    std::string wrapped;
    size_t lineLength = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // The test for a non-empty line keeps a word longer than `width` from causing an empty
        // line before it: such a word is put on a line of its own, uncut, and runs past the width.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            wrapped += "\n" + indent;
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        // Steps over the space. After the last word `end` is the text's size, so this goes one
        // past it and the loop ends.
        at = end + 1;
    }
    return wrapped;
}

// Each option once: its name, the word for its value (none: a switch), what it does, and
// how it is taken into the options. --help, the manual page and docs/command-line.md are
// all written from this table.
const std::vector<CommandLineOption>& CommandLineOptions() {
    using O = LaunchOptions;
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // The lambdas must capture nothing, since `apply` is a plain function pointer. The switches
    // return the value of their assignment, which is true, to report success.
    static const std::vector<CommandLineOption> table = {
        {"--headless", "", "run without a window, frames stepped at a fixed 60 Hz",
         [](O& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](O& o, const std::string& text, std::string& error) {
             int frames = 0;
             if (!ParseCount(text, frames)) return Refuse(error, "--frames needs a whole number of frames, not '" + text + "'");
             o.frames = frames;
             return true;
         }},
        {"--data-dir", "DIR",
         "keep the progress and settings files in DIR (default: $XDG_DATA_HOME/shuttle-trails or "
         "~/.local/share/shuttle-trails)",
         [](O& o, const std::string& text, std::string& error) {
             // The flag takes TakePath's result, so it is set only when the folder was accepted.
             return o.dataDirGiven = TakePath("--data-dir", "a folder", text, o.dataDir, error);
         }},
        {"--autoplay", "",
         "play by itself, print a transcript and a JSON result, exit 0 when every level played was completed. "
         "Alone: the whole game from the start scene (consent, policy, menu, K levels of each mode), on a new "
         "temporary data folder unless --data-dir is given",
         [](O& o, const std::string&, std::string&) { return o.autoplay = true; }},
        {"--levels", "K", "with --autoplay alone: levels played per mode (default 3, at least 1)",
         [](O& o, const std::string& text, std::string& error) {
             int levels = 0;
             // ParseCount lets 0 through, which would play nothing, so the lower limit of 1 is
             // tested here.
             if (!ParseCount(text, levels) || levels < 1)
                 return Refuse(error, "--levels needs a number of levels per mode, at least 1, not '" + text + "'");
             o.levels = levels;
             return true;
         }},
        {"--mission", "N", "with --autoplay: play only mission level N, 0 first (the player's own levels follow the game's)",
         [](O& o, const std::string& text, std::string& error) { return TakeLevel("--mission", text, o.mission, error); }},
        {"--parking", "N", "with --autoplay: play only parking level N, 0 first (the player's own levels follow the game's)",
         [](O& o, const std::string& text, std::string& error) { return TakeLevel("--parking", text, o.parking, error); }},
        {"--by-keys", "",
         "with --mission or --parking: drive with the keyboard, as a player without a mouse, so the run's replay "
         "holds all it did",
         [](O& o, const std::string&, std::string&) { return o.byKeys = true; }},
        {"--replay", "FILE",
         "play a recorded run (<data dir>/replays/*.replay) back, in the window (P pause, F 4x speed, C free "
         "camera, Esc stop) or --headless; exit 0 when it ends as recorded (result, coins, game time, the "
         "vehicle's pose)",
         [](O& o, const std::string& text, std::string& error) { return TakePath("--replay", "a replay file", text, o.replay, error); }},
        {"--screenshot", "FILE", "with --frames, save the last frame the window draws as a PNG",
         [](O& o, const std::string& text, std::string& error) {
             return TakePath("--screenshot", "a file name", text, o.screenshot, error);
         }},
        {"--assets", "DIR",
         "read the game's data from DIR (default: the assets folder next to the executable, else "
         "../share/shuttle-trails from it)",
         [](O& o, const std::string& text, std::string& error) { return TakePath("--assets", "a folder", text, o.assetsDir, error); }},
        {"--seed", "N",
         "seed the game's random numbers with N (0 to 4294967295), so a run can be played again (default: from "
         "the clock)",
         [](O& o, const std::string& text, std::string& error) {
             // The unsigned 32-bit type is the range check: 4294967295 is taken, while 4294967296
             // and -1 are refused by ParseWhole.
             uint32_t seed = 0;
             if (!ParseWhole(text, seed)) return Refuse(error, "--seed needs a whole number from 0 to 4294967295, not '" + text + "'");
             o.seed = seed;
             return true;
         }},
        {"--analytics-report", "",
         "print what the analytics recorded in the data folder (sessions, play time, levels started, completed "
         "and failed, ad impressions and revenue)",
         [](O& o, const std::string&, std::string&) { return o.analyticsReport = true; }},
        {"--notifications", "", "list the scheduled notifications by key, times in local time",
         [](O& o, const std::string&, std::string&) { return o.notifications = true; }},
        {"--show-notification", "KEY",
         "show the scheduled reminder KEY (as --notifications lists it) if it is due: what the reminder timers "
         "of a closed game run",
         [](O& o, const std::string& text, std::string& error) {
             uint64_t key = 0;
             if (!ParseWhole(text, key))
                 return Refuse(error, "--show-notification needs the reminder's key, a whole number, not '" + text + "'");
             o.showNotification = key;
             return true;
         }},
        {"--remove-reminders", "",
         "remove every reminder timer the game has given the systemd user manager, for every data folder",
         [](O& o, const std::string&, std::string&) { return o.removeReminders = true; }},
        {"--offline", "",
         "play as if the device had no network: every download, ad and check sees none (F8 in the game "
         "switches this on and off)",
         [](O& o, const std::string&, std::string&) { return o.offline = true; }},
        {"--serve", "", "run only the content server (assets/remote/ on 127.0.0.1), print its URL and serve until Ctrl-C",
         [](O& o, const std::string&, std::string&) { return o.serve = true; }},
        {"--port", "N", "with --serve: listen on port N (default: contentServer.port, 0 = a free one)",
         [](O& o, const std::string& text, std::string& error) {
             int port = 0;
             // 0 passes on purpose, as it asks for a free port. ParseCount has already refused
             // negative numbers.
             if (!ParseCount(text, port) || port > 65535)
                 return Refuse(error, "--port needs a port number from 0 to 65535, not '" + text + "'");
             o.port = port;
             return true;
         }},
        {"--check-levels", "[DIR]",
         "check every level, environment and vehicle file and that every zone and spot can be reached; print "
         "each problem (file: member: what) and exit 1 if there is one, else 0. With DIR: a player's own levels "
         "instead, DIR/mission/*.json and DIR/parking/*.json (as in <data dir>/levels/), against the shipped "
         "environments and vehicles",
         [](O& o, const std::string& text, std::string&) {
             // Empty when no DIR was given, which leaves the shipped levels as the ones to check.
             // The `true` closing this row is valueOptional.
             o.checkLevelsDir = text;
             return o.checkLevels = true;
         },
         true},
        {"--bake-navmeshes", "",
         "the level check, writing anew every baked navigation mesh (.navmesh beside its level) that is not the "
         "one its level builds",
         [](O& o, const std::string&, std::string&) { return o.bakeNavMeshes = true; }},
        {"--list-settings", "",
         "print every operator setting (key, kind, meaning, default and range) as a Markdown table, then stop",
         [](O& o, const std::string&, std::string&) { return o.listSettings = true; }},
        {"--version", "", "print the game's name and version, then stop",
         [](O& o, const std::string&, std::string&) { return o.version = true; }},
        {"--help", "", "show this text, then stop", [](O& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return table;
}

// Compares whole names, so a shortened "--head" is not found. The result points into the static
// table; the caller does not own it.
const CommandLineOption* FindCommandLineOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const CommandLineOption& option : CommandLineOptions())
        if (name == option.name) return &option;
    return nullptr;
}

std::string CommandLineHelp() {
    std::string help = "Usage: shuttle-trails [options]\n";
    for (const CommandLineOption& option : CommandLineOptions()) {
        std::string head = "  " + option.name + (option.value.empty() ? "" : " " + option.value);
        // At least one space must stand between the option and its text. "  --screenshot FILE" is
        // 19 characters and gets 2 spaces; "  --show-notification KEY" is 25, so its text starts
        // on the next line, at the same column.
        if (head.size() + 1 > kHelpColumn) head += "\n" + std::string(kHelpColumn, ' ');
        else head += std::string(kHelpColumn - head.size(), ' ');
        help += head + WrapText(option.help, kHelpWidth - kHelpColumn, std::string(kHelpColumn, ' ')) + "\n";
    }
    help += "Every option with a value also takes it as --option=VALUE.\n";
    return help;
}

// Starting from a std::string makes + join text even when ST_GAME_VERSION is a string literal.
std::string VersionText() { return std::string("shuttle-trails ") + ST_GAME_VERSION + "\n"; }

// `error` is written only when nothing is returned. An option given twice keeps its later value.
// --help and --version just set their flags here, so a mistake elsewhere on the line is still
// reported.
std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    // Creating the options also reads the clock for launchedAt, so start-up timings count from
    // here.
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The rfind from position 0 asks whether the argument begins with "--". Only the first '='
        // splits: "--data-dir=a=b" gives the name "--data-dir" and the value "a=b". Without one,
        // npos makes the name the whole argument, which is also how "-h" gets through.
        const size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const CommandLineOption* option = FindCommandLineOption(name);
        if (!option) {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
        std::string text;
        if (option->value.empty()) {
            // Even "--headless=" with nothing after the sign is refused.
            if (equals != std::string::npos) {
                error = option->name + " takes no value";
                return std::nullopt;
            }
        } else if (equals != std::string::npos) {
            text = argument.substr(equals + 1);
        } else if (option->valueOptional) {
            // A following argument that begins with '-' is left for the next round as an option of
            // its own. A folder with such a name can still be given as --check-levels=DIR.
            if (i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1][0] != '-') text = arguments[++i];
        } else if (i + 1 < arguments.size()) {
            // Taken whatever it begins with, so in "--frames -5" the -5 reaches the option's own
            // check and is refused there. The increment keeps the loop from reading the value as
            // an option.
            text = arguments[++i];
        } else {
            error = option->name + " needs a value";
            return std::nullopt;
        }
        if (!option->apply(options, text, error)) return std::nullopt;
    }
    // The combinations are tested after the loop, so the order of the arguments does not matter.
    // The optionals are tested for being given, not for their number: --port 0 without --serve is
    // refused too.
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
        // Both levels together were refused above, so at most one is set here. The level option is
        // named before --levels when both were given.
        error = std::string(options.mission ? "--mission" : options.parking ? "--parking" : "--levels") +
                " is only used with --autoplay";
        return std::nullopt;
    }
    if ((options.checkLevels || options.bakeNavMeshes) && (options.autoplay || options.frames)) {
        error = std::string(options.checkLevels ? "--check-levels" : "--bake-navmeshes") +
                " only checks the data; it cannot be used with --autoplay or --frames";
        return std::nullopt;
    }
    // --autoplay needs no test of its own: a level without it has already been refused above.
    if (options.byKeys && !levelGiven) {
        error = "--by-keys is only used with --autoplay and --mission or --parking";
        return std::nullopt;
    }
    if (!options.replay.empty() && (options.autoplay || options.serve || options.checkLevels)) {
        error = "--replay plays a recorded run; it cannot be used with --autoplay, --serve or --check-levels";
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
    if ((options.analyticsReport || options.notifications || options.showNotification || options.removeReminders) &&
        (options.autoplay || options.headless || options.frames)) {
        // Names the first one given in this order; --show-notification is what remains when the
        // other three are not set.
        error = std::string(options.analyticsReport   ? "--analytics-report"
                            : options.notifications   ? "--notifications"
                            : options.removeReminders ? "--remove-reminders"
                                                      : "--show-notification") +
                " only uses the data folder; it cannot be combined with playing";
        return std::nullopt;
    }
    // Has to come last, since wholeGameAutoplay depends on the final mix of options. "--autoplay"
    // alone leaves dataDir empty and sets freshDataDir, so the player's progress is not touched;
    // "--autoplay --mission 0" uses the default folder.
    if (options.dataDir.empty()) {
        if (options.wholeGameAutoplay()) options.freshDataDir = true;
        else options.dataDir = DefaultDataDir();
    }
    return options;
}

std::filesystem::path PlayerSettingsFile() {
    // A variable that is set but empty counts as unset; otherwise the path would become relative
    // to the current folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "shuttle-trails" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "shuttle-trails" / "settings.json";
    return {};
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shuttle-trails";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "shuttle-trails";
    // Unlike PlayerSettingsFile this does not return an empty path: without either variable the
    // data goes into a folder under the current one.
    return std::filesystem::current_path() / "shuttle-trails-data";
}

}  // namespace game
