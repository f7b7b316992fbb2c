#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs a program with its arguments as they stand (no shell reads them) and waits for it.
// Its output goes nowhere; what it says on its error stream is handed back for the log.
class ProgramRun {
public:
    static constexpr int kNotStarted = -1;

    // `argv[0]` is looked up on PATH. The exit status, or kNotStarted when the program could
    // not be started (not installed), or 128 + the signal that ended it.
    // Without `errors`, its error stream goes nowhere as well.
    static int Run(const std::vector<std::string>& argv, std::string* errors = nullptr);
    // Starts the program in a session of its own (util-linux's setsid) and returns at once,
    // leaving it running; false when it could not be started.
    static bool Detach(const std::vector<std::string>& argv);
};

}  // namespace platform
