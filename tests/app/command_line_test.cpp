/*
 * Checks the way from an argument list to an exit code in two halves. ParseCommandLine either
 * returns options or leaves a one-line message in its error argument, and the tests cover accepted
 * lists, refused ones and the defaults that depend on which options are combined. The RunGame
 * tests fill in LaunchOptions by hand, so they do not depend on the parser. The environment
 * variable and the temporary folders are shared with the rest of the process or machine, and the
 * tests that touch them put them back or remove them.
 */
#include "app/command_line.h"
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace game {
namespace {

TEST(CommandLineTest, OptionsAndMistakes) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        // Looked at only when the list must be refused; the accepted cases leave it blank. A
        // fragment is enough, so the rest of a message can be reworded without touching the table.
        const char* errorFragment;
    };
    // Bounds are tried from both sides: seed 4294967295 is accepted and 4294967296 refused, port
    // 65536 is one past the top, and --levels starts at 1 while --mission and --parking count from
    // 0. Options that need or exclude each other are listed as pairs, with the message that names
    // the conflict.
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--frames", "30", "--data-dir", "/tmp/x"}, true, ""},
        {{"--help"}, true, ""},
        {{"--frames"}, false, "needs a value"},
        {{"--frames", "-3"}, false, "whole number"},
        {{"--frames", "12abc"}, false, "whole number"},
        {{"--data-dir", ""}, false, "needs a folder"},
        {{"--assets", "/usr/share/shuttle-trails"}, true, ""},
        {{"--assets", ""}, false, "--assets needs a folder"},
        {{"--assets"}, false, "needs a value"},
        {{"--fly"}, false, "unknown option '--fly'"},
        {{"--check-levels", "--assets", "/tmp/a"}, true, ""},
        {{"--check-levels", "--autoplay"}, false, "cannot be used with --autoplay"},
        {{"--bake-navmeshes", "--assets", "/tmp/a"}, true, ""},
        {{"--bake-navmeshes", "--frames", "3"}, false, "--bake-navmeshes only checks the data"},
        {{"--frames", "5", "--screenshot", "shot.png"}, true, ""},
        {{"--screenshot", "shot.png"}, false, "needs --frames"},
        {{"--headless", "--frames", "5", "--screenshot", "shot.png"}, false, "not --headless"},
        {{"--headless", "--autoplay", "--mission", "2"}, true, ""},
        {{"--headless", "--autoplay"}, true, ""},
        {{"--autoplay", "--levels", "1", "--data-dir", "/tmp/x"}, true, ""},
        {{"--levels", "2"}, false, "--levels is only used with --autoplay"},
        {{"--autoplay", "--levels", "0"}, false, "at least 1"},
        {{"--show-notification", "12", "--data-dir", "/tmp/x"}, true, ""},
        {{"--show-notification", "-1"}, false, "the reminder's key"},
        {{"--show-notification", "3", "--autoplay"}, false, "--show-notification only uses the data folder"},
        {{"--autoplay", "--levels", "two"}, false, "at least 1, not 'two'"},
        {{"--autoplay", "--levels"}, false, "--levels needs a value"},
        {{"--autoplay", "--mission", "1", "--levels", "2"}, false, "cannot be used with --mission or --parking"},
        {{"--autoplay", "--levels", "2", "--parking", "0"}, false, "cannot be used with --mission or --parking"},
        {{"--mission", "1"}, false, "only used with --autoplay"},
        {{"--autoplay", "--mission", "x"}, false, "level number"},
        {{"--headless", "--autoplay", "--parking", "1"}, true, ""},
        {{"--parking", "1"}, false, "--parking is only used with --autoplay"},
        {{"--autoplay", "--parking", "-1"}, false, "--parking needs a level number"},
        {{"--autoplay", "--mission", "1", "--parking", "0"}, false, "cannot be played at once"},
        {{"--headless", "--autoplay", "--seed", "4294967295"}, true, ""},
        {{"--seed"}, false, "--seed needs a value"},
        {{"--seed", "-1"}, false, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, false, "not '4294967296'"},
        {{"--seed", "12x"}, false, "not '12x'"},
        {{"--seed", ""}, false, "not ''"},
        {{"--headless", "--autoplay", "--offline"}, true, ""},
        {{"--serve"}, true, ""},
        {{"--serve", "--port", "8080", "--assets", "/srv/game"}, true, ""},
        {{"--port", "8080"}, false, "--port is only used with --serve"},
        {{"--serve", "--port", "65536"}, false, "from 0 to 65535, not '65536'"},
        {{"--serve", "--port", "-1"}, false, "not '-1'"},
        {{"--serve", "--autoplay"}, false, "--serve runs the content server alone"},
        {{"--serve", "--headless"}, false, "--serve runs the content server alone"},
        {{"--serve", "--offline"}, false, "--serve runs the content server alone"},
        {{"--version"}, true, ""},
        {{"--frames=30", "--data-dir=/tmp/x"}, true, ""},
        {{"--frames="}, false, "--frames needs a whole number of frames, not ''"},
        {{"--data-dir="}, false, "--data-dir needs a folder"},
        {{"--headless=yes"}, false, "--headless takes no value"},
        {{"--fly=high"}, false, "unknown option '--fly=high'"},
        {{"--remove-reminders"}, true, ""},
        {{"--remove-reminders", "--autoplay"}, false, "--remove-reminders only uses the data folder"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier refusal cannot satisfy this
        // one.
        std::string error;
        auto options = ParseCommandLine(c.arguments, error);
        EXPECT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        }
    }
    std::string error;
    auto options = ParseCommandLine({"--headless", "--frames", "30", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_FALSE(options->autoplay);
    EXPECT_FALSE(options->seed) << "none given: the engine takes one from the clock";
    EXPECT_FALSE(options->offline) << "the system's network unless asked";
    EXPECT_TRUE(ParseCommandLine({"--offline"}, error)->offline);
    options = ParseCommandLine({"--seed", "0"}, error);
    ASSERT_TRUE(options);
    // Seed 0 must stay distinct from no seed at all, which is why the field is tested for presence
    // above and for its value here.
    EXPECT_EQ(options->seed, 0u);
    options = ParseCommandLine({"--autoplay", "--mission", "2"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->mission, 2);
    EXPECT_FALSE(options->parking);
    // Naming a single level turns off the whole-game run, and with it the fresh data folder: the
    // player's default folder is used instead.
    EXPECT_FALSE(options->wholeGameAutoplay());
    EXPECT_FALSE(options->freshDataDir);
    EXPECT_EQ(options->dataDir, DefaultDataDir());
    options = ParseCommandLine({"--autoplay", "--parking", "1"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->parking, 1);
    EXPECT_FALSE(options->mission);
    // The whole game: a fresh data folder unless one is given.
    options = ParseCommandLine({"--autoplay"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->wholeGameAutoplay());
    EXPECT_TRUE(options->freshDataDir);
    // The parser leaves the path empty here and sets freshDataDir; a folder given with --data-dir,
    // as in the next case, fills the path and clears the flag.
    EXPECT_TRUE(options->dataDir.empty());
    EXPECT_FALSE(options->levels);
    options = ParseCommandLine({"--autoplay", "--levels", "5", "--data-dir", "/tmp/y"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->levels, 5);
    EXPECT_FALSE(options->freshDataDir);
    EXPECT_EQ(options->dataDir, "/tmp/y");
    options = ParseCommandLine({"--serve", "--port", "0"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->serve);
    // Port 0 is the low end of the accepted range and must arrive as a given value, not be taken
    // for a port that was left out.
    EXPECT_EQ(options->port, 0);
}

// Parses each option that takes a value twice, as two arguments and as one joined by '=', and
// expects the same options from both. It walks the option table, so a new option with a value is
// tried here too; one that refuses "1" or needs a partner must be added to the choices below.
TEST(CommandLineTest, EveryOptionWithAValueTakesItAfterAnEqualsSign) {
    for (const CommandLineOption& option : CommandLineOptions()) {
        if (option.value.empty()) continue;
        std::string spaced, joined;
        // A value every option of the table takes; the dependent ones need their companions.
        const std::string value = option.name == "--data-dir" || option.name == "--assets" ? "/tmp/x"
                                  : option.name == "--screenshot"                          ? "shot.png"
                                                                                           : "1";
        // The parser refuses these options on their own: --port wants --serve, --screenshot wants
        // --frames, and the level options want --autoplay.
        std::vector<std::string> companions =
            option.name == "--port"                                  ? std::vector<std::string>{"--serve"}
            : option.name == "--screenshot"                          ? std::vector<std::string>{"--frames", "2"}
            : option.name == "--levels" || option.name == "--mission" || option.name == "--parking"
                ? std::vector<std::string>{"--autoplay"}
                : std::vector<std::string>{};
        std::vector<std::string> apart = companions, together = companions;
        // For --port this gives {--serve, --port, 1} on one side and {--serve, --port=1} on the
        // other.
        apart.insert(apart.end(), {option.name, value});
        together.push_back(option.name + "=" + value);
        const auto a = ParseCommandLine(apart, spaced);
        const auto b = ParseCommandLine(together, joined);
        ASSERT_TRUE(a) << option.name << ": " << spaced;
        ASSERT_TRUE(b) << option.name << ": " << joined;
        // The fields are compared whichever option is being tried, so a joined value that lands in
        // a different field from the spaced one shows up as well.
        EXPECT_EQ(a->frames, b->frames) << option.name;
        EXPECT_EQ(a->dataDir, b->dataDir) << option.name;
        EXPECT_EQ(a->assetsDir, b->assetsDir) << option.name;
        EXPECT_EQ(a->screenshot, b->screenshot) << option.name;
        EXPECT_EQ(a->seed, b->seed) << option.name;
        EXPECT_EQ(a->levels, b->levels) << option.name;
        EXPECT_EQ(a->mission, b->mission) << option.name;
        EXPECT_EQ(a->parking, b->parking) << option.name;
        EXPECT_EQ(a->port, b->port) << option.name;
        EXPECT_EQ(a->showNotification, b->showNotification) << option.name;
    }
    std::string error;
    const auto options = ParseCommandLine({"--data-dir=/srv/a=b"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "/srv/a=b") << "only the first '=' parts the name from the value";
}

TEST(CommandLineTest, VersionAndEveryMistakeInOneLine) {
    EXPECT_EQ(VersionText(), "shuttle-trails 0.1.0\n");
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--version"}, error));
    EXPECT_TRUE(ParseCommandLine({"--version"}, error)->version);
    // One mistake of each kind: an unknown option, a value left out, a value that does not parse,
    // two options that exclude each other, and one without its partner.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--fly"}, {"--frames"}, {"--seed=x"}, {"--serve", "--autoplay"}, {"--levels", "2"}}) {
        ASSERT_FALSE(ParseCommandLine(wrong, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLineTest, DataDirFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because the pointer from getenv may no longer hold the old value
    // once the variable is changed.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/srv/data/shuttle-trails"));
    // A variable that was not set is removed again rather than set to an empty string, so later
    // tests see the environment as it was.
    if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

// The content server answers from threads of its own.
TEST(GameAppThreads, HeadlessRunStepsTheFramesAndKeepsItsPreferenceFile) {
    // The process id keeps test processes running at the same time out of each other's folders.
    // The removal that follows clears what an earlier process with the same id may have left, so
    // the run starts without saved preferences.
    auto dir = std::filesystem::temp_directory_path() / ("game-app-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.frames = 10;
    options.dataDir = dir;
    options.assetsDir = ST_ASSETS_DIR;
    EXPECT_EQ(RunGame(options), 0);
    // The file shows that the run used the folder it was given.
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.db"));
    std::filesystem::remove_all(dir);
}

// The level scene is prepared on the loading worker.
TEST(GameAppThreads, AutoplayedParkingLevelExitsZeroWhenParkedAndTwoWhenThereIsNoSuchLevel) {
    auto dir = std::filesystem::temp_directory_path() / ("game-app-parking-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = dir;
    options.parking = 0;
    options.assetsDir = ST_ASSETS_DIR;
    EXPECT_EQ(RunGame(options), 0);
    // The game has 60 parking levels, numbered 0 to 59, so 60 is the first number past the end.
    // The exit code 2 tells this case apart from the 0 of a parked car.
    options.parking = 60;
    EXPECT_EQ(RunGame(options), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
