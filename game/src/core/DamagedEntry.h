// A pack entry that was read but cannot be used as what it should hold (a
// table shorter than its rows): one line on standard error and in Error.log
// names the pack file and the entry, as the engine names damage it meets
// itself, while the player is shown only the short message of the failure.
#pragma once

#include <string>

// "Data/Pack.dat: entry N", the name every damage line gives an entry.
std::string PackEntryName(int entry);

void NoteDamagedEntry(int entry, const std::string& what);
