// The display a program was started with, named in its line when no window
// could be shown there. Nothing here connects to a display: whether one
// answers is the window system's own start to find out (platform/
// StartTimeLimit.h); these only put into words what the program was told to
// use, once the window system has failed or its time limit has run out.
// Every name is echoed with its control characters escaped.
#pragma once

#include <string>

namespace plat {

// An X display's name as a line shows it: escaped, and an empty name given
// on purpose (-display "") as the empty name it is, "".
std::string ShownXDisplayName(const char* name);

// Why the window system could not start on a display, once it has failed:
// "no display: DISPLAY is not set", "no display: cannot open display :99",
// followed by "; cannot open Wayland display wayland-0" when WAYLAND_DISPLAY
// names one. `xDisplay`, when given, is the X display asked for in place of
// DISPLAY's (an empty DISPLAY is none).
std::string WhyNoDisplay(const char* xDisplay = nullptr);

// The same for one kind of display, without the "no display: " lead. A null
// X display is "DISPLAY is not set"; an empty one was named so.
std::string WhyXDisplayFails(const char* name);
std::string WhyWaylandDisplayFails(const char* name);

// The Wayland display the window system asks: WAYLAND_DISPLAY's, else the
// client library's default, "wayland-0".
const char* WaylandDisplayAskedFor();

// Whether the process holds a connection to a display now, read from its
// own open sockets' far ends: an X display by its name (a local socket of
// its number, its TCP port, or a socket's path), a Wayland display by its
// socket's path or its name in the session's runtime folder. When the window
// system's start runs out of time, the display it waits on is the one it is
// connected to.
bool HoldsXDisplay(const char* name);
bool HoldsWaylandDisplay(const char* name);

// When the window system's start ran out of time: the display it waits on,
// as not answering ("no display: display :78 does not answer"). Where it
// holds no connection to one of the displays it was started with (or to
// both), each of them is named so ("no display: DISPLAY is not set; Wayland
// display wayland-0 does not answer").
std::string WhyNoDisplayAnswers(const char* xDisplay = nullptr);
std::string XDisplaySilent(const char* name);
std::string WaylandDisplaySilent(const char* name);

// The window system registers on the session bus as it starts, after its
// display has answered. When its start ran out of time while a thread of the
// process waits on nothing but its connection to the bus, that is what does
// not answer: "session bus unix:path=/run/user/1000/bus does not answer",
// the address as DBUS_SESSION_BUS_ADDRESS gives it; empty otherwise. The
// connection is told by the socket the address opens: its path or abstract
// name read as the bus library reads it, %-escapes ("%20") unescaped.
std::string WhySessionBusSilent();

} // namespace plat
