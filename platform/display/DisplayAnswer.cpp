#include "DisplayAnswer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace plat::display {
namespace {

// The wall clock of the machine, not the game's: the game's clock stands
// still in the headless mode, and a server's silence is measured in real time.
using Clock = std::chrono::steady_clock;

class Deadline {
public:
    Deadline() : end_(Clock::now() + kAnswerLimit) {}
    int RemainingMs() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }

private:
    Clock::time_point end_;
};

// Waits until `events` come on `descriptor` (or it fails or hangs up); false
// when the deadline passes first. A signal's interruption waits on.
bool WaitFor(int descriptor, short events, const Deadline& deadline)
{
    for (;;) {
        pollfd watched{descriptor, events, 0};
        const int ready = poll(&watched, 1, deadline.RemainingMs());
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

class Socket {
public:
    explicit Socket(int family) : descriptor_(socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Connects without blocking: a listener whose queue is full, or a far host
// that drops the connection's first packet, is silent, not waited on.
Answer Connect(const Socket& connection, const sockaddr* address, socklen_t size, const Deadline& deadline)
{
    if (connection.descriptor() < 0)
        return Answer::NotReached;
    if (connect(connection.descriptor(), address, size) == 0)
        return Answer::Answered;
    if (errno == EAGAIN)
        return Answer::Silent;
    if (errno != EINPROGRESS)
        return Answer::NotReached;
    if (!WaitFor(connection.descriptor(), POLLOUT, deadline))
        return Answer::Silent;
    int failure = 0;
    socklen_t length = sizeof failure;
    getsockopt(connection.descriptor(), SOL_SOCKET, SO_ERROR, &failure, &length);
    return failure == 0 ? Answer::Answered : Answer::NotReached;
}

// Sends `request` on a connected socket and waits for the first byte of a reply.
Answer AskOn(const Socket& connection, const void* request, std::size_t size, const Deadline& deadline)
{
    if (send(connection.descriptor(), request, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size))
        return Answer::NotReached;
    return WaitFor(connection.descriptor(), POLLIN, deadline) ? Answer::Answered : Answer::Silent;
}

Answer AskAt(const sockaddr* address, socklen_t size, const void* request, std::size_t requestSize,
             const Deadline& deadline)
{
    const Socket connection(address->sa_family);
    const Answer connected = Connect(connection, address, size, deadline);
    return connected == Answer::Answered ? AskOn(connection, request, requestSize, deadline) : connected;
}

// A local socket: by its path, or in the abstract namespace when
// `abstract`, as the X libraries look for a local server first.
Answer AskLocal(const std::string& path, bool abstract, const void* request, std::size_t requestSize,
                const Deadline& deadline)
{
    sockaddr_un address{};
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || offset + path.size() >= sizeof address.sun_path)
        return Answer::NotReached;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name is as long as it is, with no closing null.
    const auto size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return AskAt(reinterpret_cast<const sockaddr*>(&address), size, request, requestSize, deadline);
}

// Every address of `host` in turn: one that answers is enough.
Answer AskRemote(const std::string& host, int port, const void* request, std::size_t requestSize,
                 const Deadline& deadline)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return Answer::NotReached;
    Answer answer = Answer::NotReached;
    for (const addrinfo* at = found; at != nullptr && answer != Answer::Answered; at = at->ai_next) {
        const Answer here = AskAt(at->ai_addr, at->ai_addrlen, request, requestSize, deadline);
        if (here != Answer::NotReached)
            answer = here;
    }
    freeaddrinfo(found);
    return answer;
}

// Where an X display's server listens, from its name.
struct XServerPlace {
    std::string socketPath; // a socket named by its path; else:
    bool local = false;     // the local socket of `number`, else a host's port
    std::string host;
    int number = 0;
};

std::optional<int> DisplayNumber(const std::string& text)
{
    const std::string digits = text.substr(0, text.find('.'));
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

std::optional<XServerPlace> PlaceOfX(const std::string& name)
{
    XServerPlace place;
    if (name[0] == '/') {
        place.socketPath = name;
        return place;
    }
    const auto colon = name.rfind(':');
    if (colon == std::string::npos || (colon > 0 && name[colon - 1] == ':'))
        return std::nullopt; // no display number, or a DECnet name
    const auto number = DisplayNumber(name.substr(colon + 1));
    if (!number)
        return std::nullopt;
    place.number = *number;
    std::string host = name.substr(0, colon);
    std::string protocol;
    if (const auto slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    place.local = protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"));
    place.host = host.empty() ? "localhost" : host;
    return place;
}

// An X connection set-up as a little-endian client sends it: protocol 11.0,
// no authorization. Any reply, a refusal included, shows the server alive.
constexpr unsigned char kXSetUp[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kXFirstPort = 6000;

// The display's sync on a new callback object: the display always answers
// it with the callback's done.
constexpr std::uint32_t kWaylandDisplayObject = 1;
constexpr std::uint32_t kWaylandSyncRequest = 0;
constexpr std::uint32_t kWaylandCallbackObject = 2;
constexpr std::uint32_t kWaylandSync[3] = {kWaylandDisplayObject, (12u << 16) | kWaylandSyncRequest,
                                           kWaylandCallbackObject};

} // namespace

Answer AskXDisplay(const std::string& name)
{
    const auto place = name.empty() ? std::nullopt : PlaceOfX(name);
    if (!place)
        return Answer::NotReached;
    const Deadline deadline;
    if (!place->socketPath.empty())
        return AskLocal(place->socketPath, false, kXSetUp, sizeof kXSetUp, deadline);
    if (!place->local)
        return AskRemote(place->host, kXFirstPort + place->number, kXSetUp, sizeof kXSetUp, deadline);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(place->number);
    const Answer abstract = AskLocal(path, true, kXSetUp, sizeof kXSetUp, deadline);
    return abstract != Answer::NotReached ? abstract : AskLocal(path, false, kXSetUp, sizeof kXSetUp, deadline);
}

Answer AskWaylandDisplay(const std::string& socketPath)
{
    const Deadline deadline;
    return AskLocal(socketPath, false, kWaylandSync, sizeof kWaylandSync, deadline);
}

} // namespace plat::display
