/*
 * Lists the process's connected sockets by walking /proc/self/fd and keeping each descriptor that
 * is a socket with a peer address. Each one becomes a Peer holding a local socket's path, an
 * abstract name led by '@', or an IPv4 or IPv6 port. Sockets of other families, and those with no
 * peer, are skipped.
 */
#include "SocketPeers.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace plat {
namespace {

std::optional<Peer> PeerOf(int descriptor)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return std::nullopt;
    Peer peer;
    peer.descriptor = descriptor;
    if (address.ss_family == AF_UNIX) {
        const auto* local = reinterpret_cast<const sockaddr_un*>(&address);
        // The bytes of sun_path actually filled. Zero means an unnamed peer, which no name could
        // match.
        const std::size_t length = size - offsetof(sockaddr_un, sun_path);
        if (length == 0)
            return std::nullopt;
        // A leading NUL marks an abstract name. Its bytes are kept up to the returned length, not
        // to a NUL.
        if (local->sun_path[0] == '\0')
            peer.localName = "@" + std::string(local->sun_path + 1, length - 1);
        else
            peer.localName = std::string(local->sun_path, strnlen(local->sun_path, length));
    } else if (address.ss_family == AF_INET) {
        // The port arrives in network byte order.
        peer.port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    } else if (address.ss_family == AF_INET6) {
        peer.port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    } else {
        return std::nullopt;
    }
    return peer;
}

} // namespace

std::vector<Peer> ConnectedPeers()
{
    std::vector<Peer> peers;
    DIR* open = opendir("/proc/self/fd");
    if (open == nullptr)
        return peers;
    while (const dirent* entry = readdir(open)) {
        char* end = nullptr;
        // "." and ".." fail this parse and are skipped. The fstat then drops descriptors that are
        // not sockets.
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

} // namespace plat
