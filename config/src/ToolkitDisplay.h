// The display the settings program's toolkit will ask for, checked before the
// toolkit starts: without one, the toolkit aborts the program with advice to
// reinstall it.
#pragma once

#include <string>

namespace config {

// Empty when the toolkit can start: a platform chosen by name
// (QT_QPA_PLATFORM, or -platform on the command line) or a display that
// answers (DISPLAY's, or the one -display names). Otherwise why no display
// answers, naming the display looked for.
std::string WhyTheToolkitHasNoDisplay(int argc, char** argv);

} // namespace config
