#include "platform/DisplayReach.h"

#include <cstdlib>

#include "platform/TestSwitchValue.h"

namespace plat {
namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// DISPLAY's display, or the one asked for in its place; an empty DISPLAY
// names none.
const char* XDisplayAskedFor(const char* xDisplay)
{
    if (xDisplay != nullptr)
        return xDisplay;
    const char* variable = std::getenv("DISPLAY");
    return IsSet(variable) ? variable : nullptr;
}

const char* WaylandDisplayNamed()
{
    const char* variable = std::getenv("WAYLAND_DISPLAY");
    return IsSet(variable) ? variable : nullptr;
}

// The X part of a line, and the Wayland part after it when WAYLAND_DISPLAY
// names a display: the window system asks X first.
std::string BothParts(const std::string& x, const std::string& wayland)
{
    return "no display: " + x + (wayland.empty() ? "" : "; " + wayland);
}

} // namespace

std::string ShownXDisplayName(const char* name)
{
    return name[0] == '\0' ? "\"\"" : EscapedText(name);
}

std::string WhyXDisplayFails(const char* name)
{
    return name == nullptr ? "DISPLAY is not set" : "cannot open display " + ShownXDisplayName(name);
}

std::string WhyWaylandDisplayFails(const char* name)
{
    return IsSet(name) ? "cannot open Wayland display " + EscapedText(name) : "WAYLAND_DISPLAY is not set";
}

std::string WhyNoDisplay(const char* xDisplay)
{
    const char* wayland = WaylandDisplayNamed();
    return BothParts(WhyXDisplayFails(XDisplayAskedFor(xDisplay)),
                     wayland != nullptr ? WhyWaylandDisplayFails(wayland) : "");
}

std::string XDisplaySilent(const char* name)
{
    return name == nullptr ? "DISPLAY is not set" : "display " + ShownXDisplayName(name) + " does not answer";
}

std::string WaylandDisplaySilent(const char* name)
{
    return "Wayland display " + EscapedText(IsSet(name) ? name : "wayland-0") + " does not answer";
}

std::string WhyNoDisplayAnswers(const char* xDisplay)
{
    const char* x = XDisplayAskedFor(xDisplay);
    const char* named = WaylandDisplayNamed();
    // With neither named, the window system asks its default Wayland display.
    const char* wayland = named != nullptr || x == nullptr ? (named != nullptr ? named : "wayland-0") : nullptr;
    const bool onX = HoldsXDisplay(x);
    const bool onWayland = HoldsWaylandDisplay(wayland);
    if (onX && !onWayland)
        return "no display: " + XDisplaySilent(x);
    if (onWayland && !onX && x != nullptr)
        return "no display: " + WaylandDisplaySilent(wayland);
    return BothParts(XDisplaySilent(x), wayland != nullptr ? WaylandDisplaySilent(wayland) : "");
}

} // namespace plat
