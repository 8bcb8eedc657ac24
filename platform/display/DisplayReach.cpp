#include "platform/DisplayReach.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "DisplayAnswer.h"

namespace plat {
namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// The window system's own connect, with its authorization, once the server
// has shown it answers: only then can it not hang.
bool XDisplayOpens(const char* name)
{
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

// A Wayland display's socket: its name as given when absolute, else in the
// session's runtime folder.
std::string WaylandSocket(const char* name)
{
    if (name[0] == '/')
        return name;
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return IsSet(folder) ? std::string(folder) + "/" + name : std::string();
}

} // namespace

std::string WhyXDisplayFails(const char* name)
{
    if (!IsSet(name))
        return "DISPLAY is not set";
    if (display::AskXDisplay(name) == display::Answer::Silent)
        return "display " + std::string(name) + " does not answer";
    return XDisplayOpens(name) ? std::string() : "cannot open display " + std::string(name);
}

std::string WhyWaylandDisplayFails(const char* name)
{
    if (!IsSet(name))
        return "WAYLAND_DISPLAY is not set";
    switch (display::AskWaylandDisplay(WaylandSocket(name))) {
    case display::Answer::Answered:
        return {};
    case display::Answer::Silent:
        return "Wayland display " + std::string(name) + " does not answer";
    case display::Answer::NotReached:
        break;
    }
    return "cannot open Wayland display " + std::string(name);
}

std::string WhyNoDisplay(const char* xDisplay)
{
    const char* x = xDisplay != nullptr ? xDisplay : std::getenv("DISPLAY");
    const std::string whyNoX = WhyXDisplayFails(x);
    if (whyNoX.empty())
        return {};
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!IsSet(wayland))
        return "no display: " + whyNoX;
    const std::string whyNoWayland = WhyWaylandDisplayFails(wayland);
    return whyNoWayland.empty() ? std::string() : "no display: " + whyNoX + "; " + whyNoWayland;
}

} // namespace plat
