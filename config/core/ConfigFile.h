// The settings file "SaveData/Config.cfg" as this program reads and writes it:
// 36 lines of an 8-character key, one blank and a decimal value, CR LF ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ConfigState.h"

namespace config {

// True when the whole file was read and the volumes are in range. Values are
// stored as they are read, so on false the state may hold part of the file.
// Nothing after the last value is read. Reading the file first removes what
// an interrupted write of either program left beside it.
bool LoadConfig(const std::filesystem::path& file, ConfigState& state);
// The same for the file's text already in memory.
bool LoadConfigText(std::string_view text, ConfigState& state);

// The file's text for `state`.
std::string FormatConfig(const ConfigState& state);

struct SaveResult {
    bool ok;
    std::string error; // UTF-8, for the player, when not ok
};

// Writes through the game's safe write (a temporary file beside the target,
// synced and renamed into place), creating the target's folder (one level)
// when missing. On failure the old file is left as it was.
SaveResult SaveConfig(const std::filesystem::path& file, const ConfigState& state);

} // namespace config
