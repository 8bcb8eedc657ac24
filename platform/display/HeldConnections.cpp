/*
 * Tells whether the process holds a connection to an X or Wayland display by matching the far ends
 * of its connected sockets, listed afresh by ConnectedPeers on each check, against the socket
 * paths or TCP ports that a display name leads to. HoldsLocal matches a local socket's name, and
 * HoldsPort matches a TCP port.
 */
#include "platform/DisplayReach.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "SocketPeers.h"

namespace plat {
namespace {

bool HoldsLocal(const std::vector<std::string>& names)
{
    for (const Peer& peer : ConnectedPeers())
        for (const std::string& name : names)
            if (!peer.localName.empty() && peer.localName == name)
                return true;
    return false;
}

bool HoldsPort(int port)
{
    for (const Peer& peer : ConnectedPeers())
        if (peer.port == port)
            return true;
    return false;
}

// The display number of an X name's ":number[.screen]" part.
std::optional<int> DisplayNumber(const std::string& text)
{
    // For "0.1" only "0" is kept. Empty text, more than five digits or any non-digit gives
    // nothing, so stoi never sees a value out of range.
    const std::string digits = text.substr(0, text.find('.'));
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

constexpr int kXFirstPort = 6000;

} // namespace

bool HoldsXDisplay(const char* given)
{
    if (given == nullptr || given[0] == '\0')
        return false;
    const std::string name = given;
    if (name[0] == '/')
        return HoldsLocal({name});
    // The last colon splits host from number: "unix/host:12.0" gives "12.0".
    const auto colon = name.rfind(':');
    if (colon == std::string::npos)
        return false;
    const auto number = DisplayNumber(name.substr(colon + 1));
    if (!number)
        return false;
    std::string host = name.substr(0, colon);
    std::string protocol;
    if (const auto slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const bool local = protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"));
    // ":3" maps to TCP port 6003.
    const int port = kXFirstPort + *number;
    if (!local)
        return HoldsPort(port);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(*number);
    // A name with neither host nor protocol (":N") falls back to this
    // machine's TCP port where no local socket takes the connection.
    const bool reachedOverTcpToo = protocol.empty() && host.empty();
    // For ":3", both the abstract "@/tmp/.X11-unix/X3" and the path "/tmp/.X11-unix/X3" count.
    return HoldsLocal({"@" + path, path}) || (reachedOverTcpToo && HoldsPort(port));
}

bool HoldsWaylandDisplay(const char* given)
{
    if (given == nullptr || given[0] == '\0')
        return false;
    const std::string name = given;
    if (name[0] == '/')
        return HoldsLocal({name});
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    // A bare name such as "wayland-0" counts only under a non-empty XDG_RUNTIME_DIR, as that
    // folder's "/wayland-0".
    return folder != nullptr && folder[0] != '\0' && HoldsLocal({std::string(folder) + "/" + name});
}

} // namespace plat
