// Whether a display answers, and the display named when none does: an X
// display by DISPLAY or by the name given, a Wayland display by its socket's
// path or by its name in the session's runtime folder.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "NoDisplay.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "XvfbDisplay.h"
#include "platform/DisplayReach.h"

namespace {

// A socket that accepts connections at `path`, as a Wayland display's does.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) : descriptor_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        EXPECT_EQ(listen(descriptor_, 1), 0);
    }
    ~ListeningSocket() { close(descriptor_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int descriptor_;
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
    const ListeningSocket display((folder / "wayland-7").string());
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

} // namespace
