#include "platform/DisplayReach.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <optional>
#include <vector>

namespace plat {
namespace {

// The far end of a connected stream socket: a local socket's name (an
// abstract one led by '@'), or a TCP port.
struct Peer {
    std::string localName;
    int port = -1;
};

std::optional<Peer> PeerOf(int descriptor)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return std::nullopt;
    Peer peer;
    if (address.ss_family == AF_UNIX) {
        const auto* local = reinterpret_cast<const sockaddr_un*>(&address);
        const std::size_t length = size - offsetof(sockaddr_un, sun_path);
        if (length == 0)
            return std::nullopt;
        if (local->sun_path[0] == '\0')
            peer.localName = "@" + std::string(local->sun_path + 1, length - 1);
        else
            peer.localName = std::string(local->sun_path, strnlen(local->sun_path, length));
    } else if (address.ss_family == AF_INET) {
        peer.port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    } else if (address.ss_family == AF_INET6) {
        peer.port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    } else {
        return std::nullopt;
    }
    return peer;
}

std::vector<Peer> ConnectedPeers()
{
    std::vector<Peer> peers;
    DIR* open = opendir("/proc/self/fd");
    if (open == nullptr)
        return peers;
    while (const dirent* entry = readdir(open)) {
        char* end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        struct stat info {};
        if (end == entry->d_name || *end != '\0' || fstat(static_cast<int>(descriptor), &info) != 0 ||
            !S_ISSOCK(info.st_mode))
            continue;
        if (const auto peer = PeerOf(static_cast<int>(descriptor)))
            peers.push_back(*peer);
    }
    closedir(open);
    return peers;
}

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
    const int port = kXFirstPort + *number;
    if (!local)
        return HoldsPort(port);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(*number);
    // A name with neither host nor protocol (":N") falls back to this
    // machine's TCP port where no local socket takes the connection.
    const bool reachedOverTcpToo = protocol.empty() && host.empty();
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
    return folder != nullptr && folder[0] != '\0' && HoldsLocal({std::string(folder) + "/" + name});
}

} // namespace plat
