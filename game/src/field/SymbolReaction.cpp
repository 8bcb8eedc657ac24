// How a symbol reacts to the player within its radius: chases, dashes
// along an axis or a diagonal, watches ahead, to its side or behind.
#include <algorithm>
#include <cmath>

#include "field/Object.h"

namespace {

// Indexed by the reaction type and compared with dx*dx + dy*dy, so the zero at index 0 means type
// 0 never reacts.
constexpr float kSquaredRadius[8] = {0.0f, 10000.0f, 28224.0f, 20736.0f, 18496.0f, 18496.0f, 33856.0f, 28224.0f};
// Within this distance on one axis the player counts as lined up with the symbol, and an axis dash
// runs along the other axis.
constexpr float kAxisBand = 17.0f;
constexpr float kDiagonalBand = 37.0f;
// A chase lasts 176 frames: ChaseStep runs while the timer is above kDashFrames, then the last 60
// frames only count down while still reporting a reaction.
constexpr int kChaseFrames = 176;
constexpr int kDashFrames = 60;
constexpr float kRoot2 = 1.4142135f;

enum ReactionType : int {
    kChase = 1,
    kAxisDash = 2,
    kWatchAhead = 3,
    kWatchSide = 4,
    kWatchBehind = 5,
    kDiagonalDash = 6,
    kAxisChase = 7,
};

// The player lies on the side the symbol faces.
bool PlayerAhead(const MapSymbolRecord& s, const PlayerOffset& o)
{
    // Only the low two bits of facing count: 0 and 2 test belowPlayer, and 1 and 3 test
    // rightOfPlayer, with opposite senses.
    switch (s.facing & 3) {
    case 0:
        return o.belowPlayer;
    case 1:
        return o.rightOfPlayer;
    case 2:
        return !o.belowPlayer;
    default:
        return !o.rightOfPlayer;
    }
}

bool PlayerInView(const MapSymbolRecord& s, const PlayerOffset& o)
{
    // Facings 0 and 2 are vertical, and the player must be farther along the facing axis than
    // across it; a tie counts for horizontal facings only.
    const bool vertical = (s.facing & 1) == 0;
    return PlayerAhead(s, o) && (vertical ? o.dy > o.dx : o.dx >= o.dy);
}

} // namespace

void CObject::StartChase(MapSymbolRecord& s)
{
    s.decisionTimer = 0;
    s.reactionTimer = kChaseFrames;
    // The first chase step runs at full strength in the same frame, so the symbol moves as soon as
    // it notices the player.
    ChaseStep(s, 1.0f, true);
}

void CObject::Dash(MapSymbolRecord& s, int direction)
{
    static constexpr float kX[4] = {0.0f, -1.0f, 0.0f, 1.0f};
    static constexpr float kY[4] = {-1.0f, 0.0f, 1.0f, 0.0f};
    const float v = s.speed + SYMBOL_SPEED_BONUS[s.bonusIndex & 3];
    s.decisionTimer = 0;
    s.reactionTimer = kDashFrames;
    s.direction = static_cast<std::uint8_t>(direction);
    s.vx = kX[direction] * v;
    s.vy = kY[direction] * v;
    MoveSymbolByVelocity(s, 1.0f, false);
}

void CObject::DiagonalDash(MapSymbolRecord& s, bool rightOfPlayer, bool belowPlayer)
{
    // Both components get the factor, so speed 2 with bonus 0 gives vx and vy of ±2.83 and a total
    // speed of 4.
    const float v = (s.speed + SYMBOL_SPEED_BONUS[s.bonusIndex & 3]) * kRoot2;
    s.decisionTimer = 0;
    s.reactionTimer = kDashFrames;
    s.direction = rightOfPlayer ? 1 : 3;
    s.vx = rightOfPlayer ? -v : v;
    s.vy = belowPlayer ? -v : v;
    MoveSymbolByVelocity(s, 1.0f, false);
}

bool CObject::ReactToPlayer(MapSymbolRecord& s)
{
    // This is checked before the timer, so a running reaction pauses while such a symbol is not
    // resting.
    if (s.reactOnlyResting && !s.resting)
        return false;
    const int type = s.reactionType & 7;
    // A reaction under way runs out first.
    if (s.reactionTimer != 0) {
        const float timer = static_cast<float>(s.reactionTimer);
        // Dashes ease off over their last 32 frames, so at timer 16 the move factor is 0.5. A
        // chase eases the same way as its timer nears 60, so 76 gives 0.5.
        if (type == kAxisDash || type == kDiagonalDash)
            MoveSymbolByVelocity(s, std::min(1.0f, timer / 32.0f), false);
        else if (s.reactionTimer > kDashFrames)
            ChaseStep(s, std::min(1.0f, (timer - 60.0f) / 32.0f), true);
        --s.reactionTimer;
        return true;
    }
    const PlayerOffset o = OffsetToPlayer(s);
    // The radius is checked only after the timer, so a reaction that has started runs its full
    // length even if the player leaves.
    if (o.dx * o.dx + o.dy * o.dy >= kSquaredRadius[type])
        return false;
    switch (type) {
    case kChase:
        StartChase(s);
        return true;
    case kAxisDash:
        // A dash needs the player within the band of one axis, with the vertical band tried first;
        // otherwise nothing starts and false is returned.
        if (o.dx <= kAxisBand)
            Dash(s, o.belowPlayer ? 0 : 2);
        else if (o.dy <= kAxisBand)
            Dash(s, o.rightOfPlayer ? 1 : 3);
        else
            return false;
        return true;
    case kWatchAhead:
        if (!PlayerInView(s, o))
            return false;
        StartChase(s);
        return true;
    case kWatchSide:
        // This is the same half-plane test as kWatchAhead, but without the narrower view check of
        // PlayerInView.
        if (!PlayerAhead(s, o))
            return false;
        StartChase(s);
        return true;
    case kWatchBehind:
        if (PlayerAhead(s, o))
            return false;
        StartChase(s);
        return true;
    case kDiagonalDash:
        // The player must lie near a diagonal: dx 50 and dy 20 give a gap of 30, which is under
        // the band of 37.
        if (std::fabs(o.dx - o.dy) >= kDiagonalBand)
            return false;
        DiagonalDash(s, o.rightOfPlayer, o.belowPlayer);
        return true;
    case kAxisChase:
        // Unlike an axis dash, this chases when either distance is within the band.
        if (o.dx > kAxisBand && o.dy > kAxisBand)
            return false;
        StartChase(s);
        return true;
    default:
        return false;
    }
}
