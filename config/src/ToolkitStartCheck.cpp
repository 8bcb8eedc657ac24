#include "ToolkitStartCheck.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitPlugins.h"
#include "platform/DisplayReach.h"

namespace config {
namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// Why the X display a platform would open does not answer: the one named
// on the command line, else DISPLAY's.
std::string WhyNoXDisplay(const char* name)
{
    const std::string why = plat::WhyXDisplayFails(name != nullptr ? name : std::getenv("DISPLAY"));
    return why.empty() ? why : "no display: " + why;
}

// The Wayland client library's display: WAYLAND_DISPLAY's, else "wayland-0".
std::string WhyNoWaylandDisplay()
{
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string why = plat::WhyWaylandDisplayFails(IsSet(named) ? named : "wayland-0");
    return why.empty() ? why : "no display: " + why;
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Empty when the platform has its plugin and the display it needs answers.
// A platform that needs no display (offscreen, minimal), or hardware the
// toolkit looks for itself, is taken as its plugin is there.
std::string WhyPlatformCannotStart(const std::string& platform, const ToolkitOptions& options,
                                   const std::vector<std::string>& installed)
{
    if (std::find(installed.begin(), installed.end(), platform) == installed.end())
        return "the toolkit has no platform \"" + platform + "\" (installed: " + Listed(installed) + ")";
    if (platform == "xcb")
        return WhyNoXDisplay(options.xDisplay);
    if (platform.starts_with("wayland"))
        return WhyNoWaylandDisplay();
    return {};
}

struct PlatformReason {
    std::string platform;
    std::string reason;
};

// Each platform named, with why it cannot start; a list's reasons are told apart by
// their platform's name.
std::string NamedPlatformsLine(const std::vector<PlatformReason>& reasons)
{
    std::string line;
    for (const PlatformReason& r : reasons) {
        if (!line.empty())
            line += "; ";
        line += reasons.size() > 1 ? r.platform + ": " + r.reason : r.reason;
    }
    return line;
}

// With no platform named the toolkit takes whichever display answers, so
// where none does the line names the displays looked for, X first, as the
// game's line does. A platform missing for another reason is named as such.
std::string DefaultPlatformsLine(const std::vector<PlatformReason>& reasons)
{
    const std::string noDisplay = "no display: ";
    std::string x;
    std::string others;
    for (const PlatformReason& r : reasons) {
        if (!r.reason.starts_with(noDisplay))
            return NamedPlatformsLine(reasons);
        std::string& part = r.platform == "xcb" ? x : others;
        part += (part.empty() ? "" : "; ") + r.reason.substr(noDisplay.size());
    }
    return noDisplay + x + (x.empty() || others.empty() ? "" : "; ") + others;
}

} // namespace

std::string WhyTheToolkitCannotStart(const ToolkitOptions& options)
{
    if (options.platforms.empty())
        return "no platform is named";
    const std::vector<std::string> installed = InstalledToolkitPlatforms(options.pluginFolder);
    std::vector<PlatformReason> reasons;
    for (const std::string& platform : options.platforms) {
        std::string reason = WhyPlatformCannotStart(platform, options, installed);
        if (reason.empty())
            return {};
        reasons.push_back({platform, std::move(reason)});
    }
    return options.named.empty() ? DefaultPlatformsLine(reasons) : NamedPlatformsLine(reasons);
}

std::string ToolkitLineHead(const ToolkitOptions& options)
{
    return "VelmoraConfig: " + (options.named.empty() ? std::string() : options.named + ": ");
}

} // namespace config
