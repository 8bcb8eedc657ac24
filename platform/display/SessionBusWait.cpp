#include <poll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SocketPeers.h"
#include "platform/DisplayReach.h"
#include "platform/TestSwitchValue.h"

namespace plat {
namespace {

// The session bus's address as the bus library reads it: the variable's,
// else the session's own socket in its runtime folder.
std::string SessionBusAddress()
{
    const std::string named = SwitchText("DBUS_SESSION_BUS_ADDRESS");
    if (!named.empty())
        return named;
    const std::string folder = SwitchText("XDG_RUNTIME_DIR");
    return folder.empty() ? std::string() : "unix:path=" + folder + "/bus";
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An address value as the bus library reads it: each "%" and two hex digits
// stand for that byte (a path with a space is written "%20"). Nothing when
// a "%" is not followed by two hex digits: the library opens no such address.
std::optional<std::string> UnescapedAddressValue(std::string_view written)
{
    std::string value;
    for (std::size_t at = 0; at < written.size(); ++at) {
        if (written[at] != '%') {
            value += written[at];
            continue;
        }
        if (written.size() - at < 3)
            return std::nullopt;
        const int high = HexDigitValue(written[at + 1]);
        const int low = HexDigitValue(written[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        value += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return value;
}

// The value of `key` in one address ("unix:path=/run/bus,guid=…"), unescaped.
std::optional<std::string> AddressValue(std::string_view address, std::string_view key)
{
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = address.substr(colon + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        if (pair.starts_with(key) && pair.size() > key.size() && pair[key.size()] == '=')
            return UnescapedAddressValue(pair.substr(key.size() + 1));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return std::nullopt;
}

// Whether a socket's far end is one of the addresses (separated by ';').
bool IsTheBus(const Peer& peer, std::string_view addresses)
{
    while (!addresses.empty()) {
        const std::size_t semicolon = addresses.find(';');
        const std::string_view address = addresses.substr(0, semicolon);
        const auto path = AddressValue(address, "path");
        const auto abstract = AddressValue(address, "abstract");
        const auto port = AddressValue(address, "port");
        if ((path && peer.localName == *path) || (abstract && peer.localName == "@" + *abstract) ||
            (port && peer.port >= 0 && std::to_string(peer.port) == *port))
            return true;
        addresses = semicolon == std::string_view::npos ? std::string_view() : addresses.substr(semicolon + 1);
    }
    return false;
}

// A list longer than this is no wait of the bus library's, which polls its
// one connection.
constexpr unsigned long kMostDescriptorsPolled = 64;

// The descriptors a thread is held waiting on in the kernel, read from its
// system call: those it polls, or the one it reads.
std::vector<int> DescriptorsWaitedOn(const std::string& task)
{
    std::ifstream file("/proc/self/task/" + task + "/syscall");
    long call = -1;
    unsigned long first = 0;
    unsigned long second = 0;
    if (!(file >> call >> std::hex >> first >> second))
        return {};
    const bool polls = call == SYS_ppoll
#ifdef SYS_poll
                       || call == SYS_poll
#endif
        ;
    if (call == SYS_read || call == SYS_recvmsg || call == SYS_recvfrom)
        return {static_cast<int>(first)};
    if (!polls || second == 0 || second > kMostDescriptorsPolled)
        return {};
    // Its list is in this process's memory; read through the kernel, which
    // refuses a list that is gone rather than faulting.
    std::vector<pollfd> watched(second);
    const iovec local{watched.data(), watched.size() * sizeof(pollfd)};
    const iovec remote{reinterpret_cast<void*>(first), local.iov_len};
    if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(local.iov_len))
        return {};
    std::vector<int> descriptors;
    for (const pollfd& one : watched)
        if (one.fd >= 0)
            descriptors.push_back(one.fd);
    return descriptors;
}

std::vector<std::string> Tasks()
{
    std::vector<std::string> tasks;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", failed))
        tasks.push_back(entry.path().filename().string());
    return tasks;
}

} // namespace

std::string WhySessionBusSilent()
{
    const std::string address = SessionBusAddress();
    if (address.empty())
        return "";
    std::vector<int> bus;
    for (const Peer& peer : ConnectedPeers())
        if (IsTheBus(peer, address))
            bus.push_back(peer.descriptor);
    if (bus.empty())
        return "";
    // The bus library waits for its answer on the bus's connection alone; a
    // thread that waits on others too is an event loop that waits on them all.
    for (const std::string& task : Tasks()) {
        const std::vector<int> waited = DescriptorsWaitedOn(task);
        if (!waited.empty() && std::all_of(waited.begin(), waited.end(), [&bus](int descriptor) {
                return std::find(bus.begin(), bus.end(), descriptor) != bus.end();
            }))
            return "session bus " + EscapedText(address) + " does not answer";
    }
    return "";
}

} // namespace plat
