// What a program meets where no display can show its window, as over ssh
// without forwarding: none of the variables that name a display, or an X
// display name with no server behind it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The variables through which a program finds a display: the X display, the
// Wayland display, and the folder where a Wayland display's socket is looked
// for when none is named.
inline const std::vector<std::string>& DisplayVariables()
{
    static const std::vector<std::string> names{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    return names;
}

// An X display name (":N") with no server: neither its socket nor its lock
// file is there. Far above the numbers a private server takes (the first
// free one from 0), so none is started on it while a test runs, and below
// those of a silent display (SilentDisplay.h, from 5000), which listens
// where no file shows it.
inline std::string DisplayWithNoServer()
{
    for (int number = 4000;; ++number) {
        const std::string n = std::to_string(number);
        std::error_code ignored;
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n, ignored) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock", ignored))
            return ":" + n;
    }
}

} // namespace testsupport
