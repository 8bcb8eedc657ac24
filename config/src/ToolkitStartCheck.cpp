#include "ToolkitStartCheck.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ToolkitPlugins.h"
#include "platform/DisplayReach.h"

namespace config {
namespace {

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// An environment variable set to a value (removed when null) while this
// lives. Only before the toolkit starts, while no other thread runs.
class EnvironmentWhile {
public:
    EnvironmentWhile(const char* name, const char* value) : name_(name)
    {
        if (const char* before = std::getenv(name))
            before_ = before;
        Put(value);
    }
    ~EnvironmentWhile() { Put(before_ ? before_->c_str() : nullptr); }
    EnvironmentWhile(const EnvironmentWhile&) = delete;
    EnvironmentWhile& operator=(const EnvironmentWhile&) = delete;

private:
    void Put(const char* value) const
    {
        if (value != nullptr)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> before_;
};

// The display check answers for X and Wayland together; a platform needs one
// of them, so the other is kept out of its view.
std::string WhyNoXDisplay(const char* name)
{
    const EnvironmentWhile noWayland("WAYLAND_DISPLAY", nullptr);
    return plat::WhyNoDisplay(name);
}

// The Wayland client library's display: WAYLAND_DISPLAY's, else "wayland-0".
std::string WhyNoWaylandDisplay()
{
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string name = IsSet(named) ? named : "wayland-0";
    const EnvironmentWhile wayland("WAYLAND_DISPLAY", name.c_str());
    if (plat::WhyNoDisplay("").empty())
        return {};
    return "no display: cannot open Wayland display " + name;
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

} // namespace

std::string WhyTheToolkitCannotStart(const ToolkitOptions& options)
{
    if (options.platforms.empty())
        return "no platform is named";
    const std::vector<std::string> installed = InstalledToolkitPlatforms(options.pluginFolder);
    std::string why;
    for (const std::string& platform : options.platforms) {
        const std::string reason = WhyPlatformCannotStart(platform, options, installed);
        if (reason.empty())
            return {};
        if (!why.empty())
            why += "; ";
        why += options.platforms.size() > 1 ? platform + ": " + reason : reason;
    }
    return why;
}

std::string ToolkitLineHead(const ToolkitOptions& options)
{
    return "VelmoraConfig: " + (options.named.empty() ? std::string() : options.named + ": ");
}

} // namespace config
