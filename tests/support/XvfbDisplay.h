// A private X server for tests that need a real display: Xvfb started on a
// free display number of its own choosing, stopped at the end.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace xvfbtest {

inline bool OnPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// How the server runs. By default it stays up for the whole test, however
// its clients come and go; a bare server (as a user starts one) resets when
// its last client leaves, or ends then (`endWithLastClient`), and one started
// with an authorization file lets in only clients that bring its cookie.
struct XvfbOptions {
    bool resetWithLastClient = false;
    bool endWithLastClient = false;
    std::string authorizationFile;
};

class XvfbDisplay {
public:
    // `screen` as Xvfb takes it, e.g. "1280x720x24".
    explicit XvfbDisplay(const std::string& screen, const XvfbOptions& options = {})
    {
        int ends[2];
        if (!OnPath("Xvfb") || pipe(ends) != 0)
            return;
        const std::string fd = std::to_string(ends[1]);
        std::vector<const char*> argv{"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                      "0",    screen.c_str(), "-nolisten", "tcp"};
        if (!options.resetWithLastClient && !options.endWithLastClient)
            argv.push_back("-noreset");
        if (options.endWithLastClient)
            argv.push_back("-terminate");
        if (!options.authorizationFile.empty())
            argv.insert(argv.end(), {"-auth", options.authorizationFile.c_str()});
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ends[0]);
            execvp("Xvfb", const_cast<char**>(argv.data()));
            _exit(127);
        }
        close(ends[1]);
        if (pid_ < 0) {
            pid_ = 0;
            close(ends[0]);
            return;
        }
        // Xvfb writes the display number once it accepts connections.
        char buffer[16] = {};
        std::size_t got = 0;
        while (got < sizeof buffer - 1) {
            const ssize_t n = read(ends[0], buffer + got, 1);
            if (n <= 0 || buffer[got] == '\n')
                break;
            got += static_cast<std::size_t>(n);
        }
        // Kept open: the server may write to it again, and must not meet a closed pipe.
        announce_ = ends[0];
        if (got > 0)
            name_ = ":" + std::string(buffer, got);
    }

    ~XvfbDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        for (const int descriptor : {announce_, held_})
            if (descriptor >= 0)
                close(descriptor);
    }

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ready() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

    // Ends the server now with `signal`: SIGTERM as a logout shuts it down,
    // SIGKILL as a crash; every client's connection breaks. The display
    // stays this object's until it goes: servers other tests start meanwhile
    // take other numbers, so a client that reaches for it only now meets no
    // server, never a stranger's.
    void Kill(int signal)
    {
        if (pid_ <= 0)
            return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        HoldDisplayNumber();
    }

    // Whether the server still runs (one that ends with its last client may
    // have ended).
    bool Running()
    {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_)
            pid_ = 0;
        return pid_ > 0;
    }

private:
    // A server takes a display number whose socket in the abstract namespace
    // (where the X libraries look first) it can bind. Bound here and never
    // listened on, it turns every server away and refuses every client.
    void HoldDisplayNumber()
    {
        if (name_.empty() || held_ >= 0)
            return;
        const std::string path = "/tmp/.X11-unix/X" + name_.substr(1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        held_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (held_ >= 0 && bind(held_, reinterpret_cast<const sockaddr*>(&address),
                               offsetof(sockaddr_un, sun_path) + 1 + path.size()) != 0) {
            close(held_);
            held_ = -1;
        }
    }

    pid_t pid_ = 0;
    int announce_ = -1;
    int held_ = -1;
    std::string name_;
};

} // namespace xvfbtest

namespace xvfbtest {

// An X cookie (MIT-MAGIC-COOKIE-1) written by xauth: the server's file, which
// Xvfb -auth reads, and a client's file for the display it was given, which
// XAUTHORITY names.
class XCookie {
public:
    explicit XCookie(const std::string& folder) : server_(folder + "/server.auth"), client_(folder + "/client.auth")
    {
        ready_ = OnPath("xauth") && Add(server_, ":0");
    }
    bool Ready() const { return ready_; }
    const std::string& ServerFile() const { return server_; }
    // The client's file, holding the cookie for `display`.
    std::string ClientFileFor(const std::string& display) const { return Add(client_, display) ? client_ : ""; }

private:
    static constexpr const char* kCookie = "5e1f0c2a9b7d4e3f8a6b0c1d2e3f4a5b";
    static bool Add(const std::string& file, const std::string& display)
    {
        const std::string command =
            "xauth -q -f '" + file + "' add '" + display + "' MIT-MAGIC-COOKIE-1 " + kCookie + " 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    std::string server_;
    std::string client_;
    bool ready_ = false;
};

} // namespace xvfbtest
