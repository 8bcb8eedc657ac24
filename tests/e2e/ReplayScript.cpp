/*
 * Reads the "#@" lines of a replay's input script into a frame limit and a list of frames to dump,
 * and finds the replays and golden pictures in the source tree. ReadReplayScript resets the
 * script, checks each directive as it reads it, and then merges the dump-every multiples with the
 * listed frames through a set. The merged list is therefore ascending with no repeats, and it only
 * holds frames below the limit.
 */
#include "ReplayScript.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "TempFolder.h"

namespace e2e {

bool ReadReplayScript(const std::filesystem::path& file, ReplayScript& script, std::string& error)
{
    script = ReplayScript{file};
    if (!std::filesystem::exists(file)) {
        error = file.string() + " is missing";
        return false;
    }
    std::set<int> dumps;
    int every = 0;
    std::istringstream lines(testsupport::ReadWholeFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        // This only tests the prefix at position 0, so the game's own input lines and plain '#'
        // comments are skipped.
        if (line.rfind("#@", 0) != 0)
            continue;
        std::istringstream in(line.substr(2));
        std::string what;
        in >> what;
        bool ok = false;
        if (what == "frames") {
            ok = (in >> script.frameLimit) && script.frameLimit > 0;
        } else if (what == "dump-every") {
            ok = (in >> every) && every > 0;
        } else if (what == "dump") {
            std::string frame;
            // Fields are split on commas after skipping leading spaces, so "dump 5, 7" gives 5 and
            // 7. A bare "dump" line or an unknown directive leaves ok false and fails the read.
            while (std::getline(in >> std::ws, frame, ',')) {
                try {
                    dumps.insert(std::stoi(frame));
                    ok = true;
                } catch (const std::exception&) {
                    ok = false;
                    break;
                }
            }
        }
        if (!ok) {
            error = file.string() + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    if (script.frameLimit == 0) {
        error = file.string() + " has no \"#@ frames N\" line";
        return false;
    }
    // The multiples start at `every`, not at 0. For example, dump-every 100 with frames 350 adds
    // 100, 200 and 300.
    for (int frame = every; every > 0 && frame < script.frameLimit; frame += every)
        dumps.insert(frame);
    // Listed frames outside [0, frameLimit) are dropped here, so dump 400 with a limit of 350 adds
    // nothing.
    for (int frame : dumps)
        if (frame >= 0 && frame < script.frameLimit)
            script.dumpFrames.push_back(frame);
    if (script.dumpFrames.empty()) {
        error = file.string() + " dumps no frame";
        return false;
    }
    return true;
}

std::filesystem::path ReplayFolder()
{
    return std::filesystem::path(E2E_SOURCE_DIR) / "replays";
}

std::filesystem::path GoldenFolder()
{
    return std::filesystem::path(E2E_SOURCE_DIR) / "golden";
}

std::vector<std::string> ReplayNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayFolder()))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    // The directory order is unspecified, so sorting gives the replays a stable order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace e2e
