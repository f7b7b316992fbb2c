/*
 * Compares the help, the manual page and the markdown with the option table, so an option that is
 * in the table but absent from one of them fails by name. The other tests hold the help to 100
 * characters a line and pin down where WrapText breaks.
 */
#include "app/command_line.h"
#include "app/command_line_docs.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The roff spelling of an option's name, as the manual page's option headings carry it.
std::string InRoff(const std::string& name) {
    // A hyphen gets a backslash in front, so --data-dir becomes \-\-data\-dir, which roff prints
    // as plain minus signs.
    std::string out;
    for (const char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(CommandLineDocs, EveryOptionOfTheTableIsInTheHelpTheManualPageAndTheMarkdown) {
    const std::string help = CommandLineHelp();
    const std::string manual = CommandLineDocs::ManualPage();
    const std::string markdown = CommandLineDocs::Markdown();
    ASSERT_FALSE(CommandLineOptions().empty());
    for (const CommandLineOption& option : CommandLineOptions()) {
        const std::string shown = option.name + (option.value.empty() ? "" : " " + option.value);
        // The newline and two spaces tie the match to the start of a help line, so a mention
        // inside another option's description does not count.
        EXPECT_NE(help.find("\n  " + shown), std::string::npos) << option.name << " is not in --help";
        const std::string heading = option.value.empty() ? ".TP\n.B " + InRoff(option.name) + "\n"
                                                         : ".TP\n.BI \"" + InRoff(option.name) + " \" " + option.value + "\n";
        EXPECT_NE(manual.find(heading), std::string::npos) << option.name << " has no heading in the manual page";
        EXPECT_NE(markdown.find("- `" + shown + "`: "), std::string::npos) << option.name << " is not in the markdown";
    }
}

TEST(CommandLineDocs, HelpLinesFitAHundredColumns) {
    const std::string help = CommandLineHelp();
    size_t start = 0;
    while (start < help.size()) {
        const size_t end = help.find('\n', start);
        const std::string line = help.substr(start, end - start);
        EXPECT_LE(line.size(), 100u) << line;
        start = end + 1;
    }
}

TEST(CommandLineDocs, WrapBreaksAtSpacesAndIndentsTheFollowingLines) {
    // "one two" is exactly 7 characters, so a line may fill the width; a word longer than the
    // width stays whole.
    EXPECT_EQ(WrapText("one two three", 7, "  "), "one two\n  three");
    EXPECT_EQ(WrapText("unbreakable-word", 4, " "), "unbreakable-word");
    EXPECT_EQ(WrapText("", 10, " "), "");
}

}  // namespace
}  // namespace game
