// The display a program names when no window could be shown: once the window
// system has failed, what it was told to use; when the window system's start
// ran out of time, the display it waits on, told by the connection it holds.
// Nothing here connects to a display of its own.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "NoDisplay.h"
#include "ScopedEnvironment.h"
#include "SilentDisplay.h"
#include "TempFolder.h"
#include "platform/DisplayReach.h"

namespace {

// No display variable set but those a case sets.
struct NoDisplayVariables {
    testsupport::ScopedEnvironment x{"DISPLAY", nullptr};
    testsupport::ScopedEnvironment wayland{"WAYLAND_DISPLAY", nullptr};
    testsupport::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", nullptr};
};

TEST(DisplayReachTest, AFailedStartNamesTheDisplaysItWasToldToUseEscaped)
{
    struct Case {
        const char* name;
        const char* display;  // DISPLAY, or null when not set
        const char* askedFor; // the name given in its place, or null
        const char* wayland;  // WAYLAND_DISPLAY, or null
        std::string said;
    };
    const Case cases[] = {
        {"nothing named", nullptr, nullptr, nullptr, "no display: DISPLAY is not set"},
        {"DISPLAY empty", "", nullptr, nullptr, "no display: DISPLAY is not set"},
        {"DISPLAY naming a display", ":4000", nullptr, nullptr, "no display: cannot open display :4000"},
        {"a display asked for in DISPLAY's place", ":1", ":4001", nullptr, "no display: cannot open display :4001"},
        {"an empty name asked for", ":1", "", nullptr, "no display: cannot open display \"\""},
        {"a name of one character", ":", nullptr, nullptr, "no display: cannot open display :"},
        {"a Wayland display beside", nullptr, nullptr, "wayland-7",
         "no display: DISPLAY is not set; cannot open Wayland display wayland-7"},
        {"control characters", ":1\x1b[2J", nullptr, "w\nx",
         "no display: cannot open display :1\\x1b[2J; cannot open Wayland display w\\nx"},
        {"C1 controls, the one-character CSI among them", ":1\xc2\x9bJ", nullptr, "w\xc2\x85\xc2\x9fx",
         "no display: cannot open display :1\\u009bJ; cannot open Wayland display w\\u0085\\u009fx"},
        {"bytes that are not UTF-8", ":1\x9bJ\xff", nullptr, "w\xe3\x81",
         "no display: cannot open display :1\\x9bJ\\xff; cannot open Wayland display w\\xe3\\x81"},
        {"the edges of each length stand, a space stands, C0 and C1's first are escaped",
         ": \x01\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", nullptr, nullptr,
         "no display: cannot open display : "
         "\\x01\\u0080\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
        {"just past the edges is not UTF-8", ":\xe0\x9f\xbf\xf4\x90\x80\x80", nullptr, nullptr,
         "no display: cannot open display :\\xe0\\x9f\\xbf\\xf4\\x90\\x80\\x80"},
        {"overlong forms and surrogates are not UTF-8", ":\xc0\xaf\xed\xa0\x80", nullptr, nullptr,
         "no display: cannot open display :\\xc0\\xaf\\xed\\xa0\\x80"},
        {"characters beyond ASCII stand as they are", ":1\xc2\xa0\xe3\x83\x87\xf0\x9f\x8e\xae", nullptr, "\xc3\xa9",
         "no display: cannot open display :1\xc2\xa0\xe3\x83\x87\xf0\x9f\x8e\xae; cannot open Wayland display "
         "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoDisplayVariables none;
        const testsupport::ScopedEnvironment x("DISPLAY", c.display);
        const testsupport::ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(plat::WhyNoDisplay(c.askedFor), c.said);
    }
}

// A connection this process holds to a display, as the window system's
// would be while it waits for the first answer.
class HeldConnection {
public:
    // To a local socket by its name: a path, or an abstract name led by '@'.
    static HeldConnection Local(const std::string& name)
    {
        HeldConnection held(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.data(), name.size());
        if (name[0] == '@')
            address.sun_path[0] = '\0';
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        EXPECT_EQ(connect(held.descriptor_, reinterpret_cast<const sockaddr*>(&address), size), 0) << name;
        return held;
    }
    static HeldConnection Tcp(int port)
    {
        HeldConnection held(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(held.descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << port;
        return held;
    }
    HeldConnection(HeldConnection&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    HeldConnection& operator=(HeldConnection&&) = delete;
    ~HeldConnection()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }

private:
    explicit HeldConnection(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

int PortOf(const std::string& forwardedName)
{
    const std::string number = forwardedName.substr(forwardedName.find(':') + 1);
    return 6000 + std::stoi(number.substr(0, number.find('.')));
}

TEST(DisplayReachTest, AStartOutOfTimeNamesTheDisplayItIsConnectedTo)
{
    testsupport::TempFolder runtime;
    testsupport::SilentDisplay localX = testsupport::SilentDisplay::LocalX();
    testsupport::SilentDisplay forwardedX = testsupport::SilentDisplay::ForwardedX();
    testsupport::SilentDisplay wayland = testsupport::SilentDisplay::Wayland(runtime / "wayland-s");
    testsupport::SilentDisplay defaultWayland = testsupport::SilentDisplay::Wayland(runtime / "wayland-0");
    testsupport::SilentDisplay localXOverTcp = testsupport::SilentDisplay::LocalXOverTcp();
    const std::string noServer = testsupport::DisplayWithNoServer();
    const std::string unixOverTcp = "unix" + localXOverTcp.Name();
    const std::string localSocket = "@/tmp/.X11-unix/X" + localX.Name().substr(1);
    struct Case {
        const char* name;
        const char* display;
        const char* waylandDisplay;
        const char* runtimeFolder;
        std::function<std::optional<HeldConnection>()> connect;
        std::string said;
    };
    const std::string both =
        "no display: display " + localX.Name() + " does not answer; Wayland display wayland-s does not answer";
    const Case cases[] = {
        {"X waited on, Wayland named beside", localX.Name().c_str(), "wayland-s", runtime.path().c_str(),
         [&] { return std::optional(HeldConnection::Local(localSocket)); },
         "no display: display " + localX.Name() + " does not answer"},
        {"Wayland waited on by its name, X named beside", localX.Name().c_str(), "wayland-s", runtime.path().c_str(),
         [&] { return std::optional(HeldConnection::Local(wayland.Name())); },
         "no display: Wayland display wayland-s does not answer"},
        {"X waited on over TCP, Wayland named beside", forwardedX.Name().c_str(), "wayland-s", runtime.path().c_str(),
         [&] { return std::optional(HeldConnection::Tcp(PortOf(forwardedX.Name()))); },
         "no display: display " + forwardedX.Name() + " does not answer"},
        {"a local socket's name is never reached over TCP", unixOverTcp.c_str(), "wayland-s", runtime.path().c_str(),
         [&] { return std::optional(HeldConnection::Tcp(PortOf(localXOverTcp.Name()))); },
         "no display: display " + unixOverTcp + " does not answer; Wayland display wayland-s does not answer"},
        {"the default Wayland display waited on, X named beside", noServer.c_str(), nullptr, runtime.path().c_str(),
         [&] { return std::optional(HeldConnection::Local(defaultWayland.Name())); },
         "no display: Wayland display wayland-0 does not answer"},
        {"a local X display waited on over TCP, Wayland named beside", localXOverTcp.Name().c_str(), "wayland-s",
         runtime.path().c_str(), [&] { return std::optional(HeldConnection::Tcp(PortOf(localXOverTcp.Name()))); },
         "no display: display " + localXOverTcp.Name() + " does not answer"},
        {"Wayland alone waited on", nullptr, wayland.Name().c_str(), nullptr,
         [&] { return std::optional(HeldConnection::Local(wayland.Name())); },
         "no display: DISPLAY is not set; Wayland display " + wayland.Name() + " does not answer"},
        {"neither waited on: both named", localX.Name().c_str(), "wayland-s", runtime.path().c_str(),
         [] { return std::optional<HeldConnection>(); }, both},
        {"nothing named: the default Wayland display", nullptr, nullptr, nullptr,
         [] { return std::optional<HeldConnection>(); },
         "no display: DISPLAY is not set; Wayland display wayland-0 does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoDisplayVariables none;
        const testsupport::ScopedEnvironment x("DISPLAY", c.display);
        const testsupport::ScopedEnvironment named("WAYLAND_DISPLAY", c.waylandDisplay);
        const testsupport::ScopedEnvironment folder("XDG_RUNTIME_DIR", c.runtimeFolder);
        const auto held = c.connect();
        EXPECT_EQ(plat::WhyNoDisplayAnswers(), c.said);
    }
}

// A thread of this process held on a connection to a local socket, as the
// bus library waits for its answer: polling the connection alone, or (as an
// event loop does) beside a descriptor of its own. Made once the thread is
// asleep there; gone once the connection is shut and the thread is back.
class ThreadWaitingOn {
public:
    enum class Beside { Nothing, ItsOwnEvents };

    ThreadWaitingOn(const std::string& path, Beside beside)
        : connection_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), events_(eventfd(0, EFD_CLOEXEC))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(connect(connection_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        std::promise<pid_t> started;
        std::future<pid_t> task = started.get_future();
        waiting_ = std::thread([this, beside, &started] {
            started.set_value(static_cast<pid_t>(syscall(SYS_gettid)));
            pollfd watched[2] = {{connection_, POLLIN, 0}, {events_, POLLIN, 0}};
            poll(watched, beside == Beside::Nothing ? 1 : 2, -1);
        });
        const std::string stat = "/proc/self/task/" + std::to_string(task.get()) + "/stat";
        while (!Asleep(stat))
            std::this_thread::yield();
    }
    ~ThreadWaitingOn()
    {
        shutdown(connection_, SHUT_RDWR);
        waiting_.join();
        close(connection_);
        close(events_);
    }

private:
    // The state field follows the command's closing bracket.
    static bool Asleep(const std::string& stat)
    {
        std::ifstream file(stat);
        const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::size_t bracket = line.rfind(')');
        return bracket != std::string::npos && line.compare(bracket, 3, ") S") == 0;
    }

    int connection_;
    int events_;
    std::thread waiting_;
};

// The window system registers on the session bus as it starts; when its
// start runs out of time while a thread waits on the bus alone, the bus is
// what does not answer, named by its address, escaped; an address written
// with %-escapes is the socket the bus library opens. A connection to the
// bus that no thread waits on, a wait on it beside other descriptors (an
// event loop's), or a wait on another socket names no bus.
TEST(DisplayReachTest, AStartOutOfTimeNamesTheSessionBusAThreadWaitsOnAlone)
{
    testsupport::TempFolder runtime;
    testsupport::SilentDisplay bus = testsupport::SilentDisplay::SessionBus(runtime / "bus");
    testsupport::SilentDisplay odd = testsupport::SilentDisplay::SessionBus(runtime / "b\x1bus\n");
    testsupport::SilentDisplay other = testsupport::SilentDisplay::SessionBus(runtime / "other");
    testsupport::SilentDisplay spaced = testsupport::SilentDisplay::SessionBus(runtime / "a b");
    const std::string busPath = (runtime / "bus").string();
    const std::string oddPath = (runtime / "b\x1bus\n").string();
    // Written raw, as no bus library writes it: echoed escaped all the same.
    const std::string oddAddress = "unix:path=" + oddPath;
    const std::string listed = "unix:path=/nonexistent/bus;" + bus.Name() + ",guid=0123";
    // A path with a space, written as the bus library writes it ("%20"), and
    // with one more byte escaped, in capitals.
    const std::string spacedPath = (runtime / "a b").string();
    const std::string capitals = "unix:path=" + runtime.path().string() + "%2Fa%20b";
    const std::string badlyEscaped = "unix:path=" + runtime.path().string() + "/a%2";
    struct Case {
        const char* name;
        const char* address;  // DBUS_SESSION_BUS_ADDRESS, or null
        std::string waitedOn; // the socket a thread waits on, or empty
        ThreadWaitingOn::Beside beside;
        std::string said;
    };
    const Case cases[] = {
        {"the bus waited on alone", bus.Name().c_str(), busPath, ThreadWaitingOn::Beside::Nothing,
         "session bus " + bus.Name() + " does not answer"},
        {"the bus one of a list, with its key", listed.c_str(), busPath, ThreadWaitingOn::Beside::Nothing,
         "session bus " + listed + " does not answer"},
        {"no address: the session's own bus", nullptr, busPath, ThreadWaitingOn::Beside::Nothing,
         "session bus unix:path=" + busPath + " does not answer"},
        {"an address with control characters", oddAddress.c_str(), oddPath, ThreadWaitingOn::Beside::Nothing,
         "session bus unix:path=" + runtime.path().string() + "/b\\x1bus\\n does not answer"},
        {"an address with %-escapes", spaced.Name().c_str(), spacedPath, ThreadWaitingOn::Beside::Nothing,
         "session bus " + spaced.Name() + " does not answer"},
        {"an address with %-escapes in capitals", capitals.c_str(), spacedPath, ThreadWaitingOn::Beside::Nothing,
         "session bus " + capitals + " does not answer"},
        {"a % not followed by two hex digits: no address", badlyEscaped.c_str(), spacedPath,
         ThreadWaitingOn::Beside::Nothing, ""},
        {"the bus waited on beside an event loop's own", bus.Name().c_str(), busPath,
         ThreadWaitingOn::Beside::ItsOwnEvents, ""},
        {"another socket waited on alone", bus.Name().c_str(), (runtime / "other").string(),
         ThreadWaitingOn::Beside::Nothing, ""},
        {"no thread waiting", bus.Name().c_str(), "", ThreadWaitingOn::Beside::Nothing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken in, so that the listeners' queues never fill: still silent.
        for (testsupport::SilentDisplay* silent : {&bus, &odd, &other, &spaced})
            silent->Connected();
        const testsupport::ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", c.address);
        const testsupport::ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path().c_str());
        const auto held = HeldConnection::Local(busPath);
        std::optional<ThreadWaitingOn> waiting;
        if (!c.waitedOn.empty())
            waiting.emplace(c.waitedOn, c.beside);
        EXPECT_EQ(plat::WhySessionBusSilent(), c.said);
    }
}

} // namespace
