// A display that accepts connections and never says a word, as a frozen X
// server does, or a display forwarded over ssh whose far end has gone to
// sleep: its socket only listens. A program that connects waits for the
// answer to its first request; `Connected` tells a test it is waiting now.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class SilentDisplay {
    // Display numbers clear of those DisplayWithNoServer (NoDisplay.h) hands
    // out from 4000, so that a test running beside another never takes a
    // display that the other expects to have no server.
    static constexpr int kFirstNumber = 5000;
    static constexpr int kLastNumber = 5999;

public:
    // A local X display ":N", its socket in the abstract namespace where the
    // X libraries look first: nothing to leave behind in /tmp/.X11-unix.
    static SilentDisplay LocalX()
    {
        for (int number = kFirstNumber; number <= kLastNumber; ++number) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            SilentDisplay display(AF_UNIX, ":" + std::to_string(number));
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            if (display.Listen(&address, offsetof(sockaddr_un, sun_path) + 1 + path.size()))
                return display;
        }
        throw std::runtime_error("no free local X display number for a silent display");
    }

    // An X display forwarded to this machine's TCP port, as ssh -X names it
    // ("localhost:N.0", port 6000 + N).
    static SilentDisplay ForwardedX()
    {
        for (int number = kFirstNumber; number <= kLastNumber; ++number) {
            SilentDisplay display = OnLoopbackPort("localhost:" + std::to_string(number) + ".0", number);
            if (display.listener_ >= 0)
                return display;
        }
        throw std::runtime_error("no free port for a silent forwarded display");
    }

    // A local X display ":N" with no local socket, which the X libraries then
    // reach over this machine's TCP port 6000 + N.
    static SilentDisplay LocalXOverTcp()
    {
        for (int number = kFirstNumber; number <= kLastNumber; ++number) {
            if (!NoLocalSocket(number))
                continue;
            SilentDisplay display = OnLoopbackPort(":" + std::to_string(number), number);
            if (display.listener_ >= 0)
                return display;
        }
        throw std::runtime_error("no free port for a silent local X display over TCP");
    }

    // A Wayland display's socket at `socket`; its name is that path.
    static SilentDisplay Wayland(const std::filesystem::path& socket) { return AtPath(socket, socket.string()); }

    // A session bus that takes its clients and never answers, as a hung bus
    // daemon does; its name is its address, DBUS_SESSION_BUS_ADDRESS's value,
    // written as the bus daemon writes it: each byte of the path but
    // letters, digits and "-_/.\\*" as "%" and two hex digits ("%20" for a space).
    static SilentDisplay SessionBus(const std::filesystem::path& socket)
    {
        std::string address = "unix:path=";
        for (const char c : socket.native()) {
            const auto byte = static_cast<unsigned char>(c);
            if (std::isalnum(byte) != 0 || std::strchr("-_/.\\*", c) != nullptr) {
                address += c;
            } else {
                static constexpr char kHex[] = "0123456789abcdef";
                address += {'%', kHex[byte >> 4], kHex[byte & 15]};
            }
        }
        return AtPath(socket, address);
    }

    SilentDisplay(SilentDisplay&& other) noexcept
        : listener_(other.listener_), name_(std::move(other.name_)), accepted_(std::move(other.accepted_))
    {
        other.listener_ = -1;
        other.accepted_.clear();
    }
    SilentDisplay& operator=(SilentDisplay&&) = delete;
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;
    ~SilentDisplay()
    {
        for (const int connection : accepted_)
            close(connection);
        if (listener_ >= 0)
            close(listener_);
    }

    // The name a program is given for it (DISPLAY's or WAYLAND_DISPLAY's value).
    const std::string& Name() const { return name_; }

    // Whether a program has connected: it waits for an answer from now on.
    // Each connection is taken in and held open, unanswered.
    bool Connected()
    {
        for (;;) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0)
                return !accepted_.empty();
            accepted_.push_back(connection);
        }
    }

private:
    SilentDisplay(int family, std::string name)
        : listener_(socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)), name_(std::move(name))
    {
    }

    // Whether neither a socket file nor an abstract socket takes local
    // connections to X display `number`.
    static bool NoLocalSocket(int number)
    {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        if (std::filesystem::exists(path))
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool free = bind(probe, reinterpret_cast<const sockaddr*>(&address),
                               static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0;
        close(probe);
        return free;
    }

    // Named `name`, listening at the local socket `socket`.
    static SilentDisplay AtPath(const std::filesystem::path& socket, const std::string& name)
    {
        SilentDisplay display(AF_UNIX, name);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        if (!display.Listen(&address, sizeof address))
            throw std::runtime_error("cannot listen at " + socket.string());
        return display;
    }

    // Named `name`, listening on the TCP port of X display `number`; not
    // listening when the port is taken.
    static SilentDisplay OnLoopbackPort(const std::string& name, int number)
    {
        SilentDisplay display(AF_INET, name);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (!display.Listen(&address, sizeof address)) {
            close(display.listener_);
            display.listener_ = -1;
        }
        return display;
    }

    template <typename Address> bool Listen(const Address* address, std::size_t size)
    {
        return listener_ >= 0 &&
               bind(listener_, reinterpret_cast<const sockaddr*>(address), static_cast<socklen_t>(size)) == 0 &&
               listen(listener_, 8) == 0;
    }

    int listener_;
    std::string name_;
    std::vector<int> accepted_;
};

// The silent displays both programs are tried on: X and Wayland, with an
// ending signal and without one. `before` is what the program's line says
// before the display's name when it gives up waiting.
struct SilentDisplayCase {
    const char* name;
    SilentDisplay display;
    const char* variable;
    int signal; // 0: none sent
    const char* before;
};

inline std::array<SilentDisplayCase, 5> SilentDisplayCases(const std::filesystem::path& runtimeFolder)
{
    return {{
        {"X, SIGTERM", SilentDisplay::LocalX(), "DISPLAY", SIGTERM, ""},
        {"X, SIGINT", SilentDisplay::LocalX(), "DISPLAY", SIGINT, ""},
        {"X, no signal", SilentDisplay::LocalX(), "DISPLAY", 0, "display "},
        {"Wayland, SIGTERM", SilentDisplay::Wayland(runtimeFolder / "wayland-t"), "WAYLAND_DISPLAY", SIGTERM, ""},
        {"Wayland, no signal", SilentDisplay::Wayland(runtimeFolder / "wayland-n"), "WAYLAND_DISPLAY", 0,
         "DISPLAY is not set; Wayland display "},
    }};
}

} // namespace testsupport
