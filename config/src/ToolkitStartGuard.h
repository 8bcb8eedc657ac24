// The settings program's toolkit start, from before the toolkit starts until
// its first window is shown. A fatal message from the toolkit (no platform it
// was told to try could start, a plugin found that cannot start) ends the
// program with its own line and status 1, where the toolkit would abort it
// with advice to reinstall it; so does a platform that starts with no screen,
// on which the first window would abort it. The whole start runs under a
// time limit: a display that never answers (the toolkit asks its displays in
// its own order, with their authorization) ends it naming the displays the
// program was started with, status 1. The toolkit's own words while it
// starts are held, and said only when it has started.
#pragma once

#include <chrono>
#include <memory>

#include "ToolkitOptions.h"
#include "platform/StartTimeLimit.h"

class QObject;

namespace config {

// The test switch naming a file the program makes once its first window is
// shown: a test's sign that the dialog is on the display.
inline constexpr const char* kWindowShownMarkSwitch = "VELMORA_WINDOW_SHOWN_MARK";

class ToolkitStartGuard {
public:
    ToolkitStartGuard(const ToolkitOptions& options, std::chrono::milliseconds limit);
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;

    // The toolkit has started: its messages go where they went before, the
    // program ends as above when the toolkit has no screen, and the time
    // limit ends once the first window is shown.
    void Started();

private:
    void RestoreMessages();

    plat::StartTimeLimit limit_;
    std::unique_ptr<QObject> firstWindowWatch_;
};

} // namespace config
