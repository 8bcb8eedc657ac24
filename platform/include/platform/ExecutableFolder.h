// The folder of the running program, where both the game and the settings
// program find their files.
#pragma once

#include <filesystem>

namespace plat {

// The running executable's own file; without /proc, an empty path. Never throws.
std::filesystem::path ExecutableFile();

// The folder that holds the running executable; without /proc, the working
// folder; without that either, ".". Never throws.
std::filesystem::path ExecutableFolder();

} // namespace plat
