// Runs the game program of a game folder as a child process with extra
// environment variables, its standard output and error kept in files of the
// folder.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameFolder.h"

namespace e2e {

struct ProgramResult {
    bool exited = false; // false: it was still running when the time was up, and was killed
    int exitCode = -1;   // the exit status when it exited normally, else -1
    int signal = 0;      // the signal that ended it, when one did
    double seconds = 0;
    std::string errors; // its standard error
    std::string output; // its standard output
};

using Environment = std::map<std::string, std::string>;

// Headless mode, frame dumps into the folder's "FrameDumps".
Environment HeadlessEnvironment();

ProgramResult RunGameProgram(const GameFolder& folder, const Environment& extra,
                             std::chrono::seconds limit = std::chrono::seconds(60));

// What a run meets from outside beyond its environment.
struct RunControl {
    // Sent to the program once `signalWhen` holds (asked while it runs, as
    // often as the run is checked).
    int signal = SIGTERM;
    std::function<bool()> signalWhen;
    // Its standard error a pipe whose reader is gone, as when the game's
    // messages were piped into a program that has ended; `errors` stays empty.
    bool errorsToClosedPipe = false;
    // Variables of the test's own environment the program goes without.
    std::vector<std::string> without;
    // When set, no file it writes may grow past this many bytes: a write
    // beyond fails ("File too large"), as on a full disk, instead of ending it.
    std::optional<std::uint64_t> fileSizeLimit;
};

ProgramResult RunGameProgram(const GameFolder& folder, const Environment& extra, std::chrono::seconds limit,
                             const RunControl& control);

} // namespace e2e
