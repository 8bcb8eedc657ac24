// The objects' own generator, its seed per place, and the symbol rules a
// map entry takes from the party's level against the map's.
#include "core/Parts.h"
#include "core/Random.h"
#include "field/Map.h"
#include "field/MapBlob.h"
#include "field/Object.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// Map kinds read from the header's symbol mode: on kind 1 a map 10 or more levels above the party
// gives symbolMode 2, and on kind 3 the map may count as at most 2 levels above the party.
constexpr int kMapKindWeakSymbols = 1;
constexpr int kMapKindLevelCap = 3;
// Level gaps: a party 13 or more levels above the map marks every symbol, and a map 10 or more
// above the party marks none.
constexpr int kFarStronger = 13;
constexpr int kFarWeaker = 10;
constexpr int kLevelCapGap = 2;

// Places whose maps share one seed: walking between them keeps the symbols.
bool SamePlaceGroup(int a, int b)
{
    // Each lambda names one group, and two places share a seed only when both are in the same
    // group, so 14 and 20 do not.
    const auto inGroupA = [](int p) { return p == 14 || p == 15; };
    const auto inGroupB = [](int p) { return p == 6 || p == 20 || p == 21; };
    return (inGroupA(a) && inGroupA(b)) || (inGroupB(a) && inGroupB(b));
}

std::uint32_t FreshPlaceSeed()
{
    const auto r0 = static_cast<std::uint32_t>(GameRandom());
    const auto r1 = static_cast<std::uint32_t>(GameRandom());
    const auto r2 = static_cast<std::uint32_t>(GameRandom());
    // With draws below 32768, as the scaling elsewhere expects, r0 fills bits 0-14, r1 fills bits
    // 15-29 and r2/8192 (0 to 3) fills bits 30-31, with unsigned wrap keeping the sum in 32 bits.
    return r0 + r1 * 32768u + (r2 / 8192u) * (1u << 30);
}

} // namespace

void CObject::SeedObjectRandom(std::uint32_t seed)
{
    const auto m = static_cast<std::uint32_t>(TheMap != nullptr ? TheMap->Header().mapNumber : 0);
    // The map number is mixed into the state, so one place seed still gives each map of a group
    // its own sequence. With no map loaded it counts as 0.
    const std::uint32_t high = (m * 1812433253u + 76382229u) & 0xFFFF0000u;
    const auto low = static_cast<std::uint32_t>(static_cast<std::int32_t>(m * 1566083941u + 31334453u) >> 16);
    generatorState = high + seed + low;
}

int CObject::ObjectRandom()
{
    // Unsigned arithmetic wraps modulo 2^32, and the result takes bits 16-30 (0 to 32767), the
    // same range the callers scale by 32768.
    generatorState = generatorState * 48828125u + 931327303u;
    return static_cast<int>((generatorState >> 16) & 0x7FFFu);
}

void CObject::EnterMapObjects(bool newPlace)
{
    // Makes the next stacking-free shuffled point spawn reshuffle the point order for this entry.
    shufflePending = true;
    const MapHeader& header = TheMap->Header();
    const int lastPlace = TheGameData->lastPlaceShown;
    // Re-entering the same place, or another place in its group, keeps the old seed and so repeats
    // the same draws. The seed has to be chosen before SeedObjectRandom uses it.
    if (newPlace || (header.placeNumber != lastPlace && !SamePlaceGroup(header.placeNumber, lastPlace)))
        placeSeed = FreshPlaceSeed();
    SeedObjectRandom(placeSeed);
    nextInOrder = 0;

    int p = GetMaxPartyLevel();
    // The map's level sits in the low 10 bits of flagsA.
    const int q = static_cast<int>(header.flagsA & 0x3FFu);
    const int kind = header.SymbolMode();
    // Example: a kind-3 map at level 20 with a party at 10 sets p to 18, which gives 40% marked
    // instead of none.
    if (kind == kMapKindLevelCap && q - p > kLevelCapGap)
        p = q - kLevelCapGap;
    const bool noMarks = (header.flagsB & mapblob::kFlagBNoMarks) != 0;
    if (p - q >= kFarStronger) {
        markedPercent = 100;
        symbolMode = noMarks ? 0 : 1;
    } else if (q - p < kFarWeaker) {
        // Four points are added per level the party is above the map and five taken away per level
        // below. The middle branch covers p-q from -9 to 12, giving 5 to 98, which fits a uint8.
        int percent = 50;
        if (p > q)
            percent += 4 * (p - q);
        else if (p < q)
            percent -= 5 * (q - p);
        markedPercent = static_cast<std::uint8_t>(percent);
        symbolMode = 0;
    } else {
        markedPercent = 0;
        symbolMode = kind == kMapKindWeakSymbols ? 2 : 0;
    }
    if (noMarks)
        markedPercent = 0;
}
