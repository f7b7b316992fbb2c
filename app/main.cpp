/*
 * Turns the command line into one outcome: a parse error on stderr with exit status 2, one of
 * three texts on stdout with status 0, or the game, whose own result becomes the exit status.
 */
#include "app/command_line.h"
#include "app/game_app.h"
#include "core/storage/settings_table.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = game::ParseCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "shuttle-trails: %s\nTry 'shuttle-trails --help' for more information.\n", error.c_str());
        return 2;
    }
    // Tested before the other two flags, so help wins if several are set.
    if (options->help) {
        std::fputs(game::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    if (options->listSettings) {
        std::fputs(engine::SettingsTable::MarkdownRows().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(game::VersionText().c_str(), stdout);
        return 0;
    }
    return game::RunGame(*options);
}
