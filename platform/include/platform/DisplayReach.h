// Whether a display answers that a window could be shown on: the X display
// named by DISPLAY, or the Wayland display named by WAYLAND_DISPLAY. Both
// programs ask it before their window system starts, so that each can say
// which display it looked for, and so that a display that accepts a
// connection and never answers (a frozen server, a forwarded display whose
// far end sleeps) ends the start after a few seconds instead of holding it
// for ever.
#pragma once

#include <string>

namespace plat {

// Empty when a display answers; otherwise why none does, naming what was
// looked for: "no display: DISPLAY is not set", "no display: cannot open
// display :99", "no display: display :78 does not answer", followed by the
// Wayland display's reason when WAYLAND_DISPLAY names one. `xDisplay`, when
// given, is the X display asked for in place of DISPLAY's.
std::string WhyNoDisplay(const char* xDisplay = nullptr);

// The same for one kind of display only, without the "no display: " lead:
// empty when the X display `name` answers and can be opened, or the Wayland
// display `name` (a socket's path, or its name in XDG_RUNTIME_DIR) answers.
// A null or empty name is "DISPLAY is not set" / "WAYLAND_DISPLAY is not set".
std::string WhyXDisplayFails(const char* name);
std::string WhyWaylandDisplayFails(const char* name);

} // namespace plat
