// A golden replay's input script, tests/e2e/replays/<name>.txt: the game's
// own input-script format, whose lines starting with '#' the game skips. Two
// kinds of such lines tell the test how to run it:
//   #@ frames N        the run's length (the frame limit)
//   #@ dump-every N    dump every Nth frame (N, 2N, … below the limit)
//   #@ dump A,B,…      dump these frames too
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct ReplayScript {
    std::filesystem::path file;
    int frameLimit = 0;
    std::vector<int> dumpFrames; // ascending, each once
};

// False, with the reason in `error`, when the directives are missing or cannot be read.
bool ReadReplayScript(const std::filesystem::path& file, ReplayScript& script, std::string& error);

// The replays' folder and golden folder in the source tree.
std::filesystem::path ReplayFolder();
std::filesystem::path GoldenFolder();
// The names of the replays there (their file names without ".txt"), sorted.
std::vector<std::string> ReplayNames();

} // namespace e2e
