/*
 * Turns the pixel shader version switch into a packed number, with the tag in the high half, the
 * major version from bit 8 and the minor in the low byte; zero means none, and an unset switch
 * gives 2.0.
 */
#include "platform/PixelShaderVersion.h"

#include <string>

namespace plat {

namespace {
constexpr std::uint32_t kVersionTag = 0xFFFF0000u;
// The device's own version, the highest the switch may ask for.
constexpr std::uint32_t kVersion20 = kVersionTag | 2u << 8;
} // namespace

std::optional<std::uint32_t> ParsePixelShaderVersion(std::string_view text)
{
    if (text == "none" || text == "0")
        return 0u;
    // One digit each side of the dot.
    if (text.size() != 3 || text[1] != '.')
        return std::nullopt;
    const auto major = ReadWholeNumber(text.substr(0, 1), 1, 2);
    const auto minor = ReadWholeNumber(text.substr(2), 0, 9);
    if (!major || !minor)
        return std::nullopt;
    // For "1.4" this is the tag with 1 shifted by 8 and 4 added, 0xFFFF0104; "2.1" packs above
    // kVersion20 and is refused, so 2.0 is the highest accepted.
    const std::uint32_t version = kVersionTag | *major << 8 | *minor;
    if (version > kVersion20)
        return std::nullopt;
    return version;
}

SwitchReading<std::uint32_t> ReadPixelShaderVersionSwitch()
{
    const std::string text = SwitchText(kPixelShaderVersionSwitch);
    SwitchReading<std::uint32_t> read;
    read.value = kVersion20;
    // An unset switch keeps 2.0 and sets no refusal.
    if (text.empty())
        return read;
    if (const auto version = ParsePixelShaderVersion(text))
        read.value = *version;
    else
        read.refusal = SwitchRefusal(kPixelShaderVersionSwitch, text,
                                     "not none, 0 or a version from 1.0 to 2.0 (major.minor, such as 1.4)");
    return read;
}

std::uint32_t ReportedPixelShaderVersion()
{
    return ReadPixelShaderVersionSwitch().value;
}

} // namespace plat
