// The file of a tune as the MIDI loader reads it: only a regular file, only
// up to a size no real tune comes near, and in blocks, so that neither a
// FIFO, a folder nor a huge file in a tune's place can hold the game up.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/RegularFile.h"

namespace midi {

// A long orchestral Standard MIDI File holds a few hundred kilobytes; one
// many times larger is not music for this game, and reading it would hold
// the caller for as long as the disk takes.
constexpr std::uint64_t kMaxTuneBytes = 4u << 20;

// Opens the tune at `path` (resolved; `name` is how the host named it). Null,
// with a line naming the tune and the reason on standard error, when it is
// missing, not a regular file, or larger than kMaxTuneBytes.
plat::UniqueFile OpenTuneFile(const std::string& path, const std::string& name);

// Reads the whole opened tune in blocks. False on a read error, named on
// standard error, or when `cancelled` turns true between two blocks.
bool ReadTuneBytes(std::FILE* file, const std::string& name, const std::atomic<bool>& cancelled,
                   std::vector<std::uint8_t>& bytes);

} // namespace midi
