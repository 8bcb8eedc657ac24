#include "ToolkitOptions.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace config {
namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// The toolkit's own choice when none is named: Wayland first in a Wayland
// session, falling back to X.
std::vector<std::string> DefaultPlatforms()
{
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (std::getenv("WAYLAND_DISPLAY") != nullptr || (session != nullptr && std::strcmp(session, "wayland") == 0))
        return {"wayland", "xcb"};
    return {"xcb"};
}

// The platforms in a list as the toolkit reads it: entries split at ';',
// each a name and options split at ':', the name taken in lower case.
std::vector<std::string> PlatformNames(const std::string& list)
{
    std::vector<std::string> names;
    std::istringstream entries(list);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        // Empty parts are skipped, so ":xcb" names xcb.
        std::istringstream parts(entry);
        std::string name;
        while (std::getline(parts, name, ':') && name.empty()) {
        }
        if (name.empty())
            continue;
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return names;
}

} // namespace

ToolkitOptions ReadToolkitOptions(int argc, char** argv)
{
    ToolkitOptions options;
    std::string platform;
    if (const char* variable = std::getenv("QT_QPA_PLATFORM"); IsSet(variable)) {
        platform = variable;
        options.named = "QT_QPA_PLATFORM=" + platform;
    }
    if (const char* folder = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
        options.pluginFolder = folder;
    // The toolkit's options take their value from the next argument, with one
    // dash or two; a later one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* option = argv[i];
        if (std::strncmp(option, "--", 2) == 0)
            ++option;
        if (std::strcmp(option, "-platform") == 0) {
            platform = argv[++i];
            options.named = "-platform " + platform;
        } else if (std::strcmp(option, "-platformpluginpath") == 0) {
            options.pluginFolder = argv[++i];
        } else if (std::strcmp(option, "-display") == 0) {
            options.xDisplay = argv[++i];
        }
    }
    options.platforms = options.named.empty() ? DefaultPlatforms() : PlatformNames(platform);
    return options;
}

} // namespace config
