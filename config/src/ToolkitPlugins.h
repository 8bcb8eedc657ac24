// The platforms the settings program's toolkit has plugins for, read from the
// plugins' own descriptions without loading them.
#pragma once

#include <string>
#include <vector>

namespace config {

// Their names in lower case, sorted: those in `firstFolder` (the folder the
// toolkit is told to look in first; empty for none) and in the toolkit's
// own plugin folders.
std::vector<std::string> InstalledToolkitPlatforms(const std::string& firstFolder);

} // namespace config
