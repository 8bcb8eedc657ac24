#include "platform/DisplayReach.h"

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

bool XDisplayAnswers(const char* name)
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

bool WaylandDisplayAnswers(const char* name)
{
    const std::string path = WaylandSocket(name);
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    const bool answered = connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(connection);
    return answered;
}

} // namespace

std::string WhyNoDisplay(const char* xDisplay)
{
    const char* x = xDisplay != nullptr ? xDisplay : std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((IsSet(x) && XDisplayAnswers(x)) || (IsSet(wayland) && WaylandDisplayAnswers(wayland)))
        return {};
    std::string why = "no display: ";
    why += IsSet(x) ? "cannot open display " + std::string(x) : std::string("DISPLAY is not set");
    if (IsSet(wayland))
        why += "; cannot open Wayland display " + std::string(wayland);
    return why;
}

} // namespace plat
