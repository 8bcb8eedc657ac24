// What a new game can walk to in the sample data: the maps reachable by the
// ways the maps' startable scripts take, and every command those scripts
// hold, decoded with the interpreter's own decode step.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "SampleData.h"

namespace playerreach {

// One decoded command of a script a player can start, and the map it is on.
struct ReachedCommand {
    int map;
    int opcode;
    std::vector<std::int32_t> words;
};

struct PlayerReach {
    std::set<int> maps;
    std::vector<ReachedCommand> commands;
};

// Walks from the new game's map through `entries` (the pack's entries; the
// maps' scripts are decoded in place).
PlayerReach WalkFromNewGame(std::vector<sampledata::Bytes>& entries);

} // namespace playerreach
