#pragma once

#include <string>

namespace game {

// The command line's documents, written from the options table (CommandLineOptions), so
// they list exactly what the parser takes and --help shows.
class CommandLineDocs {
public:
    // The manual page shuttle-trails.6, in roff (man -l reads it).
    static std::string ManualPage();
    // docs/command-line.md.
    static std::string Markdown();
};

}  // namespace game
