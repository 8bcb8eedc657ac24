// Whether the settings program's toolkit can start, checked before it starts:
// a platform it cannot start on makes it abort the program with advice to
// reinstall it.
#pragma once

#include <string>

#include "ToolkitOptions.h"

namespace config {

// Empty when one of the platforms the toolkit will try has its plugin and the
// display it needs answers: DISPLAY's X display (or the one -display names)
// for xcb, the Wayland display for wayland. Otherwise why none can start:
// "no display: DISPLAY is not set", "the toolkit has no platform "xbc" …",
// each led by its platform's name when the toolkit tries more than one.
std::string WhyTheToolkitCannotStart(const ToolkitOptions& options);

// The head of the program's line on a toolkit that cannot start, naming the
// platform named: "VelmoraConfig: QT_QPA_PLATFORM=xcb: ".
std::string ToolkitLineHead(const ToolkitOptions& options);

} // namespace config
