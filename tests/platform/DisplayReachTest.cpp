// Whether a display answers, and the display named when none does: an X
// display by DISPLAY or by the name given, a Wayland display by its socket's
// path or by its name in the session's runtime folder.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "NoDisplay.h"
#include "ScopedEnvironment.h"
#include "SilentDisplay.h"
#include "TempFolder.h"
#include "XvfbDisplay.h"
#include "platform/DisplayReach.h"

namespace {

// A Wayland display's socket at `path` that answers every request with the
// same event, as a running compositor answers a client's first round trip.
class AnsweringWaylandDisplay {
public:
    explicit AnsweringWaylandDisplay(const std::string& path)
        : listener_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        EXPECT_EQ(listen(listener_, 4), 0);
        server_ = std::thread([this] { Serve(); });
    }
    ~AnsweringWaylandDisplay()
    {
        stop_ = true;
        server_.join();
        close(listener_);
    }
    AnsweringWaylandDisplay(const AnsweringWaylandDisplay&) = delete;
    AnsweringWaylandDisplay& operator=(const AnsweringWaylandDisplay&) = delete;

private:
    void Serve()
    {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            std::uint32_t request[3];
            if (read(client, request, sizeof request) > 0) {
                // The callback's done, on the object the request named.
                const std::uint32_t done[3] = {request[2], 12u << 16, 1};
                EXPECT_EQ(write(client, done, sizeof done), static_cast<ssize_t>(sizeof done));
            }
            close(client);
        }
    }

    int listener_;
    std::atomic<bool> stop_{false};
    std::thread server_;
};

// No display variable set but those a case sets.
struct NoDisplayVariables {
    testsupport::ScopedEnvironment x{"DISPLAY", nullptr};
    testsupport::ScopedEnvironment wayland{"WAYLAND_DISPLAY", nullptr};
    testsupport::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", nullptr};
};

TEST(DisplayReachTest, AWaylandDisplayAnswersByItsSocketsPathOrByItsNameInTheRuntimeFolder)
{
    testsupport::TempFolder folder;
    const AnsweringWaylandDisplay display((folder / "wayland-7").string());
    struct Case {
        const char* name;
        std::string waylandDisplay;
        const char* runtimeFolder;
        std::string said;
    };
    const Case cases[] = {
        {"the socket's path", (folder / "wayland-7").string(), nullptr, ""},
        {"its name in the runtime folder", "wayland-7", folder.path().c_str(), ""},
        {"a name with no runtime folder", "wayland-7", nullptr,
         "no display: DISPLAY is not set; cannot open Wayland display wayland-7"},
        {"a name with no socket", "wayland-8", folder.path().c_str(),
         "no display: DISPLAY is not set; cannot open Wayland display wayland-8"},
        {"a path longer than a socket's", "/" + std::string(300, 'w'), nullptr,
         "no display: DISPLAY is not set; cannot open Wayland display /" + std::string(300, 'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoDisplayVariables none;
        const testsupport::ScopedEnvironment wayland("WAYLAND_DISPLAY", c.waylandDisplay.c_str());
        const testsupport::ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtimeFolder);
        EXPECT_EQ(plat::WhyNoDisplay(), c.said);
    }
}

TEST(DisplayReachTest, AnXDisplayAnswersWhenItsServerDoesAndIsNamedWhenItDoesNot)
{
    xvfbtest::XvfbDisplay server("640x480x24");
    if (!server.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    const std::string noServer = testsupport::DisplayWithNoServer();
    struct Case {
        const char* name;
        const char* display;  // DISPLAY, or null when not set
        const char* askedFor; // the name given in its place, or null
        std::string said;
    };
    const Case cases[] = {
        {"DISPLAY not set", nullptr, nullptr, "no display: DISPLAY is not set"},
        {"DISPLAY empty", "", nullptr, "no display: DISPLAY is not set"},
        {"DISPLAY naming no server", noServer.c_str(), nullptr, "no display: cannot open display " + noServer},
        {"DISPLAY naming the server", server.Name().c_str(), nullptr, ""},
        {"the server asked for by name", nullptr, server.Name().c_str(), ""},
        {"no server asked for in DISPLAY's place", server.Name().c_str(), noServer.c_str(),
         "no display: cannot open display " + noServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoDisplayVariables none;
        const testsupport::ScopedEnvironment x("DISPLAY", c.display);
        EXPECT_EQ(plat::WhyNoDisplay(c.askedFor), c.said);
    }
}

// A display that accepts the connection and never answers (a frozen server,
// a forwarded display whose far end sleeps) is given a few seconds and then
// named, where the window system's own connect would wait for ever.
TEST(DisplayReachTest, ADisplayThatAcceptsAndNeverAnswersIsNamedAfterATimeLimit)
{
    testsupport::TempFolder folder;
    testsupport::SilentDisplay localX = testsupport::SilentDisplay::LocalX();
    testsupport::SilentDisplay forwardedX = testsupport::SilentDisplay::ForwardedX();
    testsupport::SilentDisplay wayland = testsupport::SilentDisplay::Wayland(folder / "wayland-0");
    struct Case {
        const char* name;
        testsupport::SilentDisplay& silent;
        const char* variable;
        std::string said;
    };
    const Case cases[] = {
        {"a local X server", localX, "DISPLAY", "no display: display " + localX.Name() + " does not answer"},
        {"an X display forwarded by ssh", forwardedX, "DISPLAY",
         "no display: display " + forwardedX.Name() + " does not answer"},
        {"a Wayland compositor", wayland, "WAYLAND_DISPLAY",
         "no display: DISPLAY is not set; Wayland display " + wayland.Name() + " does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoDisplayVariables none;
        const testsupport::ScopedEnvironment named(c.variable, c.silent.Name().c_str());
        EXPECT_EQ(plat::WhyNoDisplay(), c.said);
        EXPECT_TRUE(c.silent.Connected()) << "the check never reached the display";
    }
}

} // namespace
