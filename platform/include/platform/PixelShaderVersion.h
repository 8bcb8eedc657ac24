// The pixel-shader version the device reports in its capabilities: 2.0,
// unless the test switch VELMORA_PIXEL_SHADER_VERSION asks for a lower one
// ("none" or "0" for no shaders, else "major.minor" from 1.0 to 2.0 such as
// "1.4") so that the game's fallback drawing can be run. Chosen by the
// environment only; any other value is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/TestSwitchValue.h"

namespace plat {

constexpr const char* kPixelShaderVersionSwitch = "VELMORA_PIXEL_SHADER_VERSION";

// The version `text` names, as the capabilities give it
// (0xFFFF0000 | major << 8 | minor), 0 for none; nothing for other text.
std::optional<std::uint32_t> ParsePixelShaderVersion(std::string_view text);

// The switch's version (2.0 when it is unset or empty), or the line refusing its value.
SwitchReading<std::uint32_t> ReadPixelShaderVersionSwitch();

// The switch's version; 2.0 when it is refused.
std::uint32_t ReportedPixelShaderVersion();

} // namespace plat
