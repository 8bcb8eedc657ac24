// While the settings program's toolkit starts, a fatal message from it (a
// platform plugin found that cannot start, a display gone since it was
// checked) ends the program with its own line and status 1, where the toolkit
// would abort it with advice to reinstall it; so does a platform that starts
// with no screen, on which the first window would abort it.
#pragma once

#include <string>

namespace config {

class ToolkitStartGuard {
public:
    // `lineHead` leads the line: "VelmoraConfig: QT_QPA_PLATFORM=eglfs: ".
    explicit ToolkitStartGuard(std::string lineHead);
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;

    // The toolkit has started: its messages go where they went before, and
    // the program ends as above when the toolkit has no screen.
    void Started();

private:
    void RestoreMessages();
};

} // namespace config
