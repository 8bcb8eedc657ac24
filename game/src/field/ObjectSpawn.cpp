// Placing one enemy symbol: its pattern, marked bit, behaviour settings,
// the spawn hold and its first decision.
#include <new>

#include "core/Parts.h"
#include "core/Random.h"
#include "field/Map.h"
#include "field/MapBlob.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "field/event/Event.h"

namespace {
// These are the pattern numbers left once either-sentry is resolved. SentryStep turns pattern 9
// one way and the other pattern the other way.
constexpr int kSentryClockwise = 9;
constexpr int kSentryAnticlockwise = 10;
// A symbol faster than a cell a frame would step over walls and off the map.
constexpr float kFastestSymbol = 31.0f;

// Patterns that take their first heading from DecideSymbol at spawn. Sentries and chasers are set
// up separately below.
bool DecidesWhenSpawned(int pattern)
{
    return (pattern >= 1 && pattern <= 8) || pattern == 12 || pattern == 13;
}

} // namespace

void CObject::SpawnEnemySymbol(int x, int y, float speed, int pattern, int behaviour, bool checkCell)
{
    // A cell off the map, or a full symbol list, refuses the spawn before anything is allocated.
    if (!TheMap->Header().HasCell(x, y) || symbolCount >= kMaxSymbols)
        return;
    // Callers that have already tested the cell themselves pass false here.
    if (checkCell && (!TheEvent->IsEventCellFree(x, y) || (x == TheMapCharacter->cellX && y == TheMapCharacter->cellY)))
        return;
    auto* symbol = new (std::nothrow) MapSymbolRecord{};
    if (symbol == nullptr)
        return;
    symbol->cellX = static_cast<std::int16_t>(x);
    symbol->cellY = static_cast<std::int16_t>(y);
    symbol->x = static_cast<float>(x * CMap::kCellSize);
    symbol->y = static_cast<float>(y * CMap::kCellSize);
    // Zero or negative speeds stand still, and anything faster is cut to the limit, so 40 becomes
    // 31.
    symbol->speed = speed > 0.0f ? (speed < kFastestSymbol ? speed : kFastestSymbol) : 0.0f;
    symbol->direction = symbol->facing = 2;
    symbol->enemyGroupBit = (behaviour & kWordEnemyGroup) != 0;
    symbol->reactOnlyResting = (behaviour & kWordReactOnlyResting) != 0;
    // r*6/32768 gives 1 to 6 for draws 0 to 32767, and the either-sentry pattern resolves half and
    // half.
    if (pattern == kRandomPattern)
        pattern = 1 + GameRandom() * 6 / 32768;
    else if (pattern == kPatternEitherSentry)
        pattern = GameRandom() >= 16384 ? kSentryClockwise : kSentryAnticlockwise;
    // Only the low 5 bits of the pattern are kept.
    symbol->pattern = static_cast<std::uint8_t>(pattern & 31);
    symbol->randomPattern = symbol->pattern == kPatternRandom;
    // The marked draw uses the place generator, so marks repeat when a map is re-entered with the
    // same seed. For example, markedPercent 40 gives a threshold of 13106. When marks are off, no
    // draw is taken at all.
    if ((TheMap->FlagsB() & mapblob::kFlagBNoMarks) != 0 || (behaviour & kWordNeverMarked) != 0)
        symbol->atlasRow = 0;
    else
        symbol->atlasRow = ObjectRandom() < markedPercent * 32767 / 100;
    // Behaviour word layout: rest pattern in bits 1-2, bounce mode in 3-4, speed bonus in 5-6 and
    // reaction in 7-9.
    symbol->restPattern = static_cast<std::uint8_t>(behaviour >> 1 & 3);
    // A chaser keeps zero for these three fields unless mode 1 is about to turn it into a
    // pattern-2 wanderer.
    if (symbol->pattern != kPatternChaser || symbolMode == 1) {
        symbol->bounceMode = static_cast<std::uint8_t>(behaviour >> 3 & 3);
        symbol->bonusIndex = static_cast<std::uint8_t>(behaviour >> 5 & 3);
        symbol->reactionType = static_cast<std::uint8_t>(behaviour >> 7 & 7);
    }
    if (behaviour & kWordSpawnHold) {
        symbol->appearing = 1;
        symbol->counter = kSpawnHoldFrames;
    }
    // Mode 1 (party far stronger) halves the speed, turns chasers into pattern 2 and drops bonus
    // and reaction. Mode 2 forces a bonus of at least 2 and reaction 1.
    if (symbolMode == 1) {
        symbol->speed /= 2.0f;
        if (symbol->pattern == kPatternChaser)
            symbol->pattern = 2;
        symbol->bonusIndex = 0;
        symbol->reactionType = 0;
    } else if (symbolMode == 2) {
        if (symbol->bonusIndex < 2)
            symbol->bonusIndex = 2;
        symbol->reactionType = 1;
    }
    if (DecidesWhenSpawned(symbol->pattern)) {
        DecideSymbol(*symbol, true);
    } else if (symbol->pattern == kSentryClockwise || symbol->pattern == kSentryAnticlockwise) {
        // A sentry starts at a random heading from 0 to 3, with a full turn period on its timer.
        symbol->direction = static_cast<std::uint8_t>(GameRandom() * 4 / 32768);
        symbol->decisionTimer = CObject::kSentryPeriod;
    }
    // A chaser faces along the axis with the larger gap toward the player. For example, one right
    // of the player faces 1, the left-moving heading.
    if (symbol->pattern == kPatternChaser) {
        const float dx = symbol->x - TheMapCharacter->mapX;
        const float dy = symbol->y - TheMapCharacter->mapY;
        if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
            symbol->direction = dx > 0 ? 1 : 3;
        else
            symbol->direction = dy > 0 ? 0 : 2;
    }
    symbol->facing = symbol->direction;
    // The record is appended at the tail of the doubly linked list, which keeps it from then on.
    symbol->prev = symbolTail;
    if (symbolTail != nullptr)
        symbolTail->next = symbol;
    else
        symbolList = symbol;
    symbolTail = symbol;
    ++symbolCount;
}
