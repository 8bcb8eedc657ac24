/*
 * Turns a squared distance from the player into a grey light level, and multiplies two colours
 * channel by channel.
 */
#include "field/FieldLight.h"
#include "field/FieldServices.h"

#include <cmath>

#include "core/GameConstants.h"

namespace fieldlight {

std::uint32_t LightColour(float distanceSquared)
{
    if (distanceSquared < MAP_LIGHT_NEAR_SQUARED)
        return 0xFFFFFFFFu;
    if (distanceSquared < MAP_LIGHT_FAR_SQUARED) {
        const float slope = 254.0f / (MAP_LIGHT_FAR_RADIUS - MAP_LIGHT_NEAR_RADIUS);
        // Across the ring the level falls linearly from 254 at the near radius to 0 at the far
        // radius; halfway it is 127.
        const int fall = static_cast<int>(slope * (std::sqrt(distanceSquared) - MAP_LIGHT_NEAR_RADIUS));
        const std::uint32_t level = static_cast<std::uint32_t>(254 - fall) & 0xFFu;
        return 0xFF000000u + level * 0x010101u;
    }
    return 0xFF000000u;
}

} // namespace fieldlight

std::uint32_t MultiplyColor(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t result = 0xFF000000u;
    // Only the red, green and blue bytes are multiplied; both inputs' alpha is ignored and the
    // result's alpha is 255.
    for (int shift = 0; shift <= 16; shift += 8) {
        const float channelA = static_cast<float>((a >> shift) & 0xFFu);
        const float channelB = static_cast<float>((b >> shift) & 0xFFu);
        // 200 × (128 / 255) is 100.39, truncated to 100.
        int product = static_cast<int>(channelA * (channelB / 255.0f));
        if (product > 255)
            product = 255;
        if (product < 0)
            product = 0;
        result |= static_cast<std::uint32_t>(product) << shift;
    }
    return result;
}
