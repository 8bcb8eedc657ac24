#include "ToolkitStartCheck.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitPlugins.h"
#include "platform/DisplayReach.h"
#include "platform/OutsideText.h"
#include "platform/TestSwitchValue.h"

namespace config {
namespace {

const std::string kNoDisplay = "no display: ";

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

// The X display xcb opens: the one -display names (empty when named so),
// else DISPLAY's.
const char* XDisplayOf(const ToolkitOptions& options)
{
    if (options.xDisplay != nullptr)
        return options.xDisplay;
    const char* variable = std::getenv("DISPLAY");
    return IsSet(variable) ? variable : nullptr;
}

bool IsWayland(const std::string& platform)
{
    return platform.starts_with("wayland");
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

struct PlatformReason {
    std::string platform;
    std::string reason; // empty: nothing against it
};

// Each platform in the order the toolkit tries it, with `reasonFor`'s reason
// once its plugin is there.
std::vector<PlatformReason> PlatformReasons(const ToolkitOptions& options,
                                            const std::function<std::string(const std::string&)>& reasonFor)
{
    const std::vector<std::string> installed = InstalledToolkitPlatforms(options.pluginFolder);
    std::vector<PlatformReason> reasons;
    for (const std::string& platform : options.platforms) {
        if (std::find(installed.begin(), installed.end(), platform) == installed.end())
            reasons.push_back({platform, "the toolkit has no platform \"" + plat::EscapedText(platform) +
                                             "\" (installed: " + Listed(installed) + ")"});
        else
            reasons.push_back({platform, reasonFor(platform)});
    }
    return reasons;
}

// Each platform named, with why it did not start; a list's reasons are told
// apart by their platform's name.
std::string NamedPlatformsLine(const std::vector<PlatformReason>& reasons)
{
    std::string line;
    for (const PlatformReason& r : reasons) {
        if (!line.empty())
            line += "; ";
        line += reasons.size() > 1 ? plat::EscapedText(r.platform) + ": " + r.reason : r.reason;
    }
    return line;
}

// With no platform named the toolkit takes whichever display answers, so
// the line names the displays looked for, X first, as the game's line does.
// A platform missing for another reason is named as such.
std::string DefaultPlatformsLine(const std::vector<PlatformReason>& reasons)
{
    std::string x;
    std::string others;
    for (const PlatformReason& r : reasons) {
        if (!r.reason.starts_with(kNoDisplay))
            return NamedPlatformsLine(reasons);
        std::string& part = r.platform == "xcb" ? x : others;
        part += (part.empty() ? "" : "; ") + r.reason.substr(kNoDisplay.size());
    }
    return kNoDisplay + x + (x.empty() || others.empty() ? "" : "; ") + others;
}

std::string Line(const ToolkitOptions& options, const std::vector<PlatformReason>& reasons)
{
    return options.named.empty() ? DefaultPlatformsLine(reasons) : NamedPlatformsLine(reasons);
}

// The toolkit's reason in its own first sentence, without the advice that
// follows it.
std::string FirstSentence(const std::string& said)
{
    const std::string line = said.substr(0, said.find('\n'));
    const std::size_t end = line.find(". ");
    return end == std::string::npos ? line : line.substr(0, end + 1);
}

} // namespace

std::string WhyTheToolkitCannotStart(const ToolkitOptions& options)
{
    if (options.platforms.empty())
        return "no platform is named";
    const std::vector<PlatformReason> reasons =
        PlatformReasons(options, [](const std::string&) { return std::string(); });
    const bool oneHasItsPlugin =
        std::any_of(reasons.begin(), reasons.end(), [](const PlatformReason& r) { return r.reason.empty(); });
    return oneHasItsPlugin ? std::string() : Line(options, reasons);
}

std::string WhyTheToolkitDidNotStart(const ToolkitOptions& options, const std::string& toolkitSaid)
{
    return Line(options, PlatformReasons(options, [&](const std::string& platform) -> std::string {
                    if (platform == "xcb")
                        return kNoDisplay + plat::WhyXDisplayFails(XDisplayOf(options));
                    if (IsWayland(platform))
                        return kNoDisplay + plat::WhyWaylandDisplayFails(plat::WaylandDisplayAskedFor());
                    return "the toolkit cannot start: " + plat::OutsideText(FirstSentence(toolkitSaid));
                }));
}

std::string WhyTheToolkitDoesNotAnswer(const ToolkitOptions& options)
{
    // The toolkit waits on the display it is connected to; where it is
    // connected to one of its two displays only, the other is not named.
    const char* x = XDisplayOf(options);
    const char* wayland = plat::WaylandDisplayAskedFor();
    const bool onX = plat::HoldsXDisplay(x);
    const bool onWayland = plat::HoldsWaylandDisplay(wayland);
    std::vector<PlatformReason> reasons = PlatformReasons(options, [&](const std::string& platform) -> std::string {
        if (platform == "xcb")
            return onWayland && !onX && x != nullptr ? "" : kNoDisplay + plat::XDisplaySilent(x);
        if (IsWayland(platform))
            return onX && !onWayland ? "" : kNoDisplay + plat::WaylandDisplaySilent(wayland);
        return "the toolkit's platform does not answer";
    });
    std::erase_if(reasons, [](const PlatformReason& r) { return r.reason.empty(); });
    return Line(options, reasons);
}

std::string ToolkitLineHead(const ToolkitOptions& options)
{
    return "VelmoraConfig: " + (options.named.empty() ? std::string() : plat::EscapedText(options.named) + ": ");
}

} // namespace config
