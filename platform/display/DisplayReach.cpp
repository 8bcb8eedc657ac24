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

const char* WaylandDisplayAskedFor()
{
    const char* named = WaylandDisplayNamed();
    return named != nullptr ? named : "wayland-0";
}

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
    return "Wayland display " + EscapedText(IsSet(name) ? name : WaylandDisplayAskedFor()) + " does not answer";
}

std::string WhyNoDisplayAnswers(const char* xDisplay)
{
    const char* x = XDisplayAskedFor(xDisplay);
    const char* wayland = WaylandDisplayAskedFor();
    // The window system asks its Wayland display, the named one or the
    // default, when X fails; so a connection to either kind names it.
    const bool onX = HoldsXDisplay(x);
    const bool onWayland = HoldsWaylandDisplay(wayland);
    if (onX && !onWayland)
        return "no display: " + XDisplaySilent(x);
    if (onWayland && !onX && x != nullptr)
        return "no display: " + WaylandDisplaySilent(wayland);
    // Holding neither (or both): every display it was started with, and the
    // default Wayland display when nothing was named.
    const bool waylandNamed = WaylandDisplayNamed() != nullptr || x == nullptr;
    return BothParts(XDisplaySilent(x), waylandNamed ? WaylandDisplaySilent(wayland) : "");
}

} // namespace plat
