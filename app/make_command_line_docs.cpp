// Writes the command line's manual page or markdown page (from the options table) to a file.
#include "app/command_line_docs.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "man") != 0 && std::strcmp(argv[1], "markdown") != 0)) {
        std::fprintf(stderr, "Usage: shuttle-trails-docs man|markdown FILE\n");
        return 2;
    }
    const std::string text =
        std::strcmp(argv[1], "man") == 0 ? game::CommandLineDocs::ManualPage() : game::CommandLineDocs::Markdown();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "shuttle-trails-docs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
