// What the status effects are: how long each lasts for the party and for
// enemies, and which effects a new one ends; their names and level labels
// are shared with the battle (core/StatusEffectNames.h).
#pragma once

#include <cstdint>

#include "core/StatusEffectNames.h"
#include "party/Character.h"

static_assert(EFFECT_NAME_COUNT == STATUS_EFFECT_COUNT, "every status effect has its name");

// Frames each effect lasts: the party's row, then the enemies'.
inline constexpr std::int32_t EffectDurations[2][STATUS_EFFECT_COUNT] = {
    {3600, 3600, 3600, 900, 1800, 5400, 2700, 2700, 1800, 1800, 1200, 2400, 3600, 3600, 3600, 900, 1800, 7200, 2700},
    {3000, 3000, 3000, 720, 1500, 7200, 1500, 3600, 2700, 2700, 1800, 3600, 5400, 5400, 5400, 900, 2700, 600, 600},
};

constexpr std::uint32_t EffectBit(int effect)
{
    return 1u << effect;
}

constexpr std::uint32_t BOOST_EFFECT_BITS = 0x1Fu;
