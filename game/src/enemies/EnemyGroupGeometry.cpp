// Geometric queries over the group that the enemy shots and the volleys
// ask, the order of a volley's shot indices, and a byte shuffle.
#include <algorithm>
#include <utility>

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySupportRoutines.h"
#include "party/PartyServices.h"

namespace {

constexpr float kCentreX = FIELD_CENTER_X;
constexpr float kCentreY = FIELD_CENTER_Y;
// Sixteen times the squared diagonal of 640 by 480, which is 3200 squared. An enemy farther than
// 3200 px from the point is never chosen, and the value is left in distanceSq when none qualifies.
constexpr double kFarSq = (640.0 * 640.0 + 480.0 * 480.0) * 16.0;
// Only this variant uses the random offset in OffsetShotIndex; every other variant steps by the
// given amount.
constexpr int kOffsetVariant = 4;

// Returns -1 when no present enemy passes accept. The strict compare keeps the lowest slot when
// two are equally near.
template <typename Accept> int Nearest(const CEnemyGroup& group, float x, float y, double& distanceSq, Accept accept)
{
    int best = -1;
    distanceSq = kFarSq;
    for (int s = 0; s < group.EnemyCount(); ++s) {
        const EnemyRecord& r = group.Records[s];
        if (!group.IsPresent(s) || !accept(r))
            continue;
        const double dx = r.CenterX - x;
        const double dy = r.CenterY - y;
        const double d = dx * dx + dy * dy;
        if (d < distanceSq) {
            best = s;
            distanceSq = d;
        }
    }
    return best;
}

} // namespace

bool IsMemberAheadOfEnemy(CEnemyGroup& group, int slot, int v)
{
    const EnemyRecord& r = group.Records[slot];
    // Only codes FIRST_MEMBER_CODE to FIRST_MEMBER_CODE + 2 name a member; anything else answers
    // false.
    const int member = v - FIRST_MEMBER_CODE;
    if (member < 0 || member > 2)
        return false;
    return IsMemberInFacing(member, r.CenterX, r.CenterY, FacingOf(r));
}

bool IsEnemyRunningAction(const CEnemyGroup& group, int slot, int type)
{
    const EnemyRecord& r = group.Records[slot];
    // True only for a normal-state enemy allowed to act whose action of this type has finished its
    // delay and has not yet marked its attack done.
    return r.State == ENEMY_NORMAL && (r.FlagsA & FLAGS_A_MAY_ACT) && (r.FlagsA & FLAGS_A_ACTION_RUNNING) &&
           r.ActionWait >= r.ActionDelay && !(r.FlagsC & FLAGS_C_ATTACK_DONE) && r.ActionType == type;
}

int NearestEnemyToPoint(const CEnemyGroup& group, float x, float y, double& distanceSq)
{
    return Nearest(group, x, y, distanceSq, [](const EnemyRecord&) { return true; });
}

int NearestEnemyInQuarter(const CEnemyGroup& group, float x, float y, int quarter, double& distanceSq)
{
    return Nearest(group, x, y, distanceSq, [&](const EnemyRecord& r) {
        // An enemy standing exactly on the point has no angle to it, so it is left out of every
        // quarter.
        if (r.CenterX == x && r.CenterY == y)
            return false;
        return FacingFromAngle(AngleFromDelta(r.CenterX - x, r.CenterY - y)) == quarter;
    });
}

bool AngleToFieldCentre(float x, float y, float& angle)
{
    // At the centre itself there is no angle: the method writes 0 and returns false, and callers
    // must check the result.
    if (x == kCentreX && y == kCentreY) {
        angle = 0.0f;
        return false;
    }
    angle = AngleFromDelta(kCentreX - x, kCentreY - y);
    return true;
}

// Shuffles the bytes it is given in place, from the last one down. Not the
// record's ShuffleIndices, which deals out a fresh order of 0 to n - 1 from a
// pool with draws of its own.
void ShuffleBytes(std::uint8_t* bytes, int n)
{
    // Each step swaps position i with one drawn from 0 to i. With i = 4 and a draw of 20000, 20000
    // * 5 >> 15 is 3. An n of 0 or 1 leaves the bytes untouched.
    for (int i = n - 1; i > 0; --i)
        std::swap(bytes[i], bytes[GameRandom() * (i + 1) >> 15]);
}

float OrderShotIndex(int i, int n, int mode)
{
    // Alternates from the front and the back: with n = 5, i = 0 to 4 maps to 0, 4, 1, 3, 2.
    auto fromBothEnds = [n](int k) { return k % 2 == 0 ? k / 2 : n - k / 2 - 1; };
    float index;
    // The low three bits choose the order: 1 reverses it, 2 alternates from both ends, 3 runs that
    // alternation backwards (2, 3, 1, 4, 0 for n = 5), and 0 or 4 to 7 keep i as it is.
    switch (mode & 7) {
    case 1:
        index = static_cast<float>(n - i - 1);
        break;
    case 2:
        index = static_cast<float>(fromBothEnds(i));
        break;
    case 3:
        index = static_cast<float>(fromBothEnds(n - i - 1));
        break;
    default:
        index = static_cast<float>(i);
        break;
    }
    // Bit 8 adds a jitter of up to half a step either way, so the index can come back as a
    // fraction.
    if (mode & 8)
        index += static_cast<float>(GameRandom()) / 32768.0f - 0.5f;
    return index;
}

int OffsetShotIndex(ShotOffset& state, int variant, int index, int step, int n, int count)
{
    if (variant != kOffsetVariant)
        return index + step;
    // The offset is drawn once per ShotOffset state and then reused, so the state must start
    // undrawn for each volley. The step argument is ignored in this variant.
    if (!state.drawn) {
        state.drawn = true;
        // Lies between 0 and n - count - 1 when n exceeds count, and is 0 otherwise: n = 10 with
        // count = 4 gives 0 to 5.
        state.offset = GameRandom() * std::max(0, n - count) / 32768;
    }
    return index + state.offset;
}
