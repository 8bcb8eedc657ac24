// Whether a display answers that a window could be shown on: the X display
// named by DISPLAY, or the Wayland display named by WAYLAND_DISPLAY. The
// game asks it when its window system finds no display, the settings program
// before its toolkit starts, so that each can say which display it looked for.
#pragma once

#include <string>

namespace plat {

// Empty when a display answers; otherwise why none does, naming what was
// looked for: "no display: DISPLAY is not set", "no display: cannot open
// display :99". `xDisplay`, when given, is the X display asked for in place
// of DISPLAY's.
std::string WhyNoDisplay(const char* xDisplay = nullptr);

} // namespace plat
