// What the settings program's toolkit will read, before it starts, to choose
// its platform and display: the platform named by QT_QPA_PLATFORM or on the
// command line (which wins), the folder of platform plugins, the X display.
#pragma once

#include <string>
#include <vector>

namespace config {

struct ToolkitOptions {
    // How the platform was named, for messages: "QT_QPA_PLATFORM=xcb",
    // "-platform xcb"; empty when the toolkit chooses.
    std::string named;
    // The platforms the toolkit tries in order, each by its name in lower
    // case without its options ("wayland;XCB:fontengine=x" gives wayland, xcb).
    std::vector<std::string> platforms;
    // The folder the toolkit looks in first for platform plugins; empty for none.
    std::string pluginFolder;
    // The X display named by -display; null for DISPLAY's.
    const char* xDisplay = nullptr;
};

ToolkitOptions ReadToolkitOptions(int argc, char** argv);

} // namespace config
