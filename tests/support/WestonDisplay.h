// A private Wayland compositor for tests of a Wayland-only session: weston on
// its headless back end, with a runtime folder of its own, stopped at the end.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "XvfbDisplay.h"

namespace westontest {

class WestonDisplay {
public:
    WestonDisplay()
    {
        namespace fs = std::filesystem;
        if (!xvfbtest::OnPath("weston"))
            return;
        // A Wayland client refuses a runtime folder others may enter.
        fs::permissions(runtime_.path(), fs::perms::owner_all);
        // Made before the fork: after it, only calls that are safe in a copy
        // of a threaded process.
        std::vector<std::string> entries{"XDG_RUNTIME_DIR=" + runtime_.path().string()};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "XDG_RUNTIME_DIR" && name != "DISPLAY" && name != "WAYLAND_DISPLAY")
                entries.push_back(text);
        }
        std::vector<char*> envp;
        for (auto& entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string socket = "--socket=" + kName;
        const std::string log = "--log=" + (runtime_ / "weston.log").string();
        const char* argv[] = {"weston", "--backend=headless-backend.so", socket.c_str(), "--idle-time=0", log.c_str(),
                              nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // The compositor goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execvpe("weston", const_cast<char**>(argv), envp.data());
            _exit(127);
        }
        if (pid_ < 0) {
            pid_ = 0;
            return;
        }
        // Clients may connect once its socket is there; a compositor that
        // ended first (no headless back end) leaves the display not ready.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            std::error_code ignored;
            if (fs::exists(runtime_ / kName, ignored)) {
                ready_ = true;
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    ~WestonDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    WestonDisplay(const WestonDisplay&) = delete;
    WestonDisplay& operator=(const WestonDisplay&) = delete;

    bool Ready() const { return ready_; }
    // WAYLAND_DISPLAY's value, and the folder XDG_RUNTIME_DIR names for it.
    const std::string& Name() const { return kName; }
    std::string RuntimeFolder() const { return runtime_.path().string(); }

private:
    inline static const std::string kName = "velmora-wayland";
    testsupport::TempFolder runtime_;
    pid_t pid_ = 0;
    bool ready_ = false;
};

} // namespace westontest
