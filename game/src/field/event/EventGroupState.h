// The event layer's group-state word: the number puzzle's progress, the
// spawner slots in use, and the switch and plate groups changed last (the
// conditions that a whole group is on ask for the group changed last).
#pragma once

#include <cstdint>

#include "field/event/EventRecord.h"

namespace groupstate {

constexpr eventrecord::BitField kPuzzleProgress{0, 3};
constexpr eventrecord::BitField kSpawnerSlots{3, 3};
constexpr eventrecord::BitField kLastSwitchGroup{6, 2};
constexpr eventrecord::BitField kLastPlateGroup{8, 2};

constexpr std::uint32_t Mask(eventrecord::BitField f)
{
    return ((1u << f.width) - 1u) << f.shift;
}
constexpr int Get(std::uint32_t state, eventrecord::BitField f)
{
    return static_cast<int>((state & Mask(f)) >> f.shift);
}
constexpr std::uint32_t With(std::uint32_t state, eventrecord::BitField f, int value)
{
    return (state & ~Mask(f)) | ((static_cast<std::uint32_t>(value) << f.shift) & Mask(f));
}

} // namespace groupstate
