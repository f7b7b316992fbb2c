/*
 * Builds the manual page and the Markdown page as plain strings from the options table of
 * CommandLineOptions(), the fixed texts and the kFiles list. ManualPage passes the texts of the
 * table and the list through Roff before it sets them between macros, while Markdown takes the
 * same texts as they are. Neither function writes a file or keeps state, so the caller decides
 * where the result goes.
 */
#include "app/command_line_docs.h"

#include "app/command_line.h"

namespace game {

namespace {

constexpr const char* kSummary = "drive a shuttle bus through town and park it";

constexpr const char* kDescription =
    "Shuttle Trails is a single-player 3-D bus-driving and parking game. In mission mode the player drives a "
    "shuttle bus along a route, picks passengers up at the stops and brings them to their goal in time; in "
    "parking mode the bus has to be parked on a marked spot without touching anything. Started without options "
    "the game opens its window; --headless runs it without one, and without any display it runs headless too.";

// What the game reads and writes, for both documents: a path, then what it holds.
struct FileNote {
    const char* path;
    const char* note;
};
constexpr FileNote kFiles[] = {
    {"$XDG_DATA_HOME/shuttle-trails/ (else ~/.local/share/shuttle-trails/)",
     "the data folder: progress (preferences.db), the notification schedule, the analytics queue"},
    {"$XDG_CONFIG_HOME/shuttle-trails/settings.json (else ~/.config/shuttle-trails/settings.json)",
     "the player's settings override; a settings.json in the data folder is read when this file is missing"},
    {"/etc/shuttle-trails/settings.json",
     "the operator's settings override, under the player's; upgrades never touch it"},
    {"/usr/share/shuttle-trails/config/settings.json", "the shipped settings, every key with its default"},
    {"$XDG_CONFIG_HOME/systemd/user/shuttle-trails-*", "the reminder timers, only once the player has said yes to reminders"},
};

// Text as roff reads it: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(const std::string& text) {
    // Each input character is looked at once, so a backslash added by an escape is not escaped
    // again: "a-b\c" becomes "a\-b\ec".
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A dot or quote opens a request only at the start of a line, so the zero-width \& goes in
    // front: ".hidden" becomes "\&.hidden". Just the start of the whole text is checked, so the
    // text has to be a single line.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string CommandLineDocs::ManualPage() {
    // Literals written in this function bypass Roff, so their hyphens are escaped by hand, and
    // each macro has to start its own line.
    std::string page = std::string(".TH SHUTTLE\\-TRAILS 6 \"\" \"shuttle\\-trails ") + ST_GAME_VERSION + "\" \"Games\"\n";
    page += ".SH NAME\nshuttle\\-trails \\- " + Roff(kSummary) + "\n";
    page += ".SH SYNOPSIS\n.B shuttle\\-trails\n.RI [ options ]\n";
    page += ".SH DESCRIPTION\n" + Roff(kDescription) + "\n";
    page += ".SH OPTIONS\nEvery option with a value also takes it as\n.BI \\-\\-option= VALUE .\n";
    for (const CommandLineOption& option : CommandLineOptions()) {
        // .BI joins its arguments without a space, so the quotes keep one after the name: --size
        // with the value N gives .BI "\-\-size " N, the name bold and N italic.
        page += option.value.empty() ? ".TP\n.B " + Roff(option.name) + "\n"
                                     : ".TP\n.BI \"" + Roff(option.name) + " \" " + Roff(option.value) + "\n";
        page += Roff(option.help) + "\n";
    }
    page += ".SH FILES\n";
    for (const FileNote& file : kFiles) page += ".TP\n.I " + Roff(file.path) + "\n" + Roff(file.note) + "\n";
    // These codes are written by hand and have to follow what RunGame and the functions it calls
    // return.
    page += ".SH EXIT STATUS\n0 when the game or the command ran as asked; 1 when it failed (an autoplay that did not "
            "complete every level, a level check that found problems, no window where one was asked for); 2 for a "
            "mistake on the command line or missing game data.\n";
    page += ".SH SEE ALSO\n.BR systemctl (1),\n.BR systemd.timer (5)\n";
    return page;
}

std::string CommandLineDocs::Markdown() {
    std::string text = "# The command line\n\n"
                       "<!-- Written by `build/shuttle-trails-docs markdown` from the options table in "
                       "app/command_line.cpp; the test CommandLineDocs.MarkdownIsUpToDate fails when it differs. -->\n\n";
    text += std::string("`shuttle-trails [options]`: ") + kDescription + "\n\n";
    text += "Every option with a value also takes it as `--option=VALUE`. A mistake prints one line and "
            "\"Try 'shuttle-trails --help'\", and the game exits 2.\n\n";
    // The texts go in without escaping, so a character in an option's help that Markdown reads as
    // markup takes effect in the page.
    for (const CommandLineOption& option : CommandLineOptions())
        text += "- `" + option.name + (option.value.empty() ? "" : " " + option.value) + "`: " + option.help + "\n";
    text += "\n## Files\n\n";
    for (const FileNote& file : kFiles) text += std::string("- `") + file.path + "`: " + file.note + "\n";
    return text;
}

}  // namespace game
