#include "ToolkitDisplay.h"

#include <cstdlib>
#include <cstring>

#include "platform/DisplayReach.h"

namespace config {
namespace {

// The value after the toolkit's option `name` ("-platform"), written with one
// dash or two as the toolkit takes it; null when it is not given.
const char* OptionValue(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char* option = argv[i];
        if (std::strncmp(option, "--", 2) == 0)
            ++option;
        if (std::strcmp(option, name) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

} // namespace

std::string WhyTheToolkitHasNoDisplay(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((platform != nullptr && platform[0] != '\0') || OptionValue(argc, argv, "-platform") != nullptr)
        return {};
    return plat::WhyNoDisplay(OptionValue(argc, argv, "-display"));
}

} // namespace config
