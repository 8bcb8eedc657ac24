// An opaque grey vertex colour: the picture multiplied by it darkens evenly,
// as the battle end's darkening and the game over without the shader do.
#pragma once

#include <cstdint>

constexpr std::uint32_t OpaqueGrey(int level)
{
    const auto g = static_cast<std::uint32_t>(level & 0xFF);
    return 0xFF000000u | g << 16 | g << 8 | g;
}
