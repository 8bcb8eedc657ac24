// The kinds' own action conditions, the selection bias of kinds 157 and 190,
// and the predicates behind the generic condition codes that ask the kind.
// A parameter that would index outside its array, or divide by zero,
// answers false.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEdgeMargins.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/kinds/KindConditions.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyServices.h"

namespace {

// Squared distances, so callers compare them with DistanceSq without a square root. Each is the
// square of the number in its name.
constexpr double kNear96 = 9216.0;
constexpr double kNear80 = 6400.0;
constexpr double kNear64 = 4096.0;
constexpr double kNear104 = 10816.0;
constexpr double kAnyDistance = 1e18;
// Indexed by the low two bits of the parameter in IsEnemyAtEdgeAhead.
constexpr float kAheadMargins[4] = {32.0f, 64.0f, 96.0f, 128.0f};
// Paired with kHighHp: a band byte b accepts HP percentages from kLowHp[b] to kHighHp[b], so byte
// 0 gives 80-100 and byte 4 gives 0-19.
constexpr int kLowHp[5] = {80, 60, 40, 20, 0};
constexpr int kHighHp[5] = {100, 79, 59, 39, 19};
// Divides time into a 3000-frame cycle of five 600-frame steps, numbered 0 to 4.
constexpr int kClockPeriod = 3000;
constexpr int kClockStep = 600;
constexpr std::uint32_t FLAGS_F_HITS_RECORDED = 4; // 4 bits from bit 4
constexpr int kMemberTargetedBit = 18;
constexpr int kRecentKnockbackFrames = 8;
constexpr int kSettledFrames = 360;

using Starts = std::uint32_t;

// An enemy counts as acting only if it is present, flagged acting with an action running, has not
// finished its attack and owns at least one action.
bool Acting(const CEnemyGroup& group, int s)
{
    const EnemyRecord& o = group.Records[s];
    return group.IsPresent(s) && (o.FlagsC & FLAGS_C_ACTING) && (o.FlagsA & FLAGS_A_ACTION_RUNNING) &&
           !(o.FlagsC & FLAGS_C_ATTACK_DONE) && group.ActionCount(s) != 0;
}

double DistanceSq(const EnemyRecord& a, const EnemyRecord& b)
{
    const double dx = a.CenterX - b.CenterX;
    const double dy = a.CenterY - b.CenterY;
    return dx * dx + dy * dy;
}

// Sums the half-open range [from, to). An empty or reversed range gives 0, and because the sum is
// unsigned 32-bit it wraps instead of overflowing.
Starts Sum(const Starts* values, int from, int to)
{
    return from < to ? std::accumulate(values + from, values + to, Starts{0}) : 0;
}

bool HasStandingEnemyOfKind(const CEnemyGroup& group, int kind)
{
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (group.IsPresent(s) && group.KindOf(s) == kind)
            return true;
    return false;
}

bool AnyMemberTargeted()
{
    if (TheCharacter == nullptr)
        return false;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (TheCharacter->members[m].HasEffect(kMemberTargetedBit))
            return true;
    return false;
}

bool CharaShotInField()
{
    return TheCharaShot != nullptr && TheCharaShot->AnyCharaShotInRect();
}

// Classifies HP by its last digit: 5-7 gives 2, 8-9 gives 1 and 0-4 gives 0. For example, 47 HP
// gives 2.
int HpDigitClass133(int hp)
{
    const int d = hp % 10;
    return d >= 5 && d <= 7 ? 2 : d >= 8 ? 1 : 0;
}

// Classifies HP by its last digit: 1-2 gives 2, 3-5 gives 1, and 0 or 6-9 gives 0.
int HpDigitClass170(int hp)
{
    const int d = hp % 10;
    return d == 1 || d == 2 ? 2 : d >= 3 && d <= 5 ? 1 : 0;
}

// The unsigned subtraction stays correct across a wrap of FrameCounter.
std::uint32_t FramesSince(const CEnemyGroup& group, std::uint32_t frame)
{
    return group.FrameCounter - frame;
}

// Kind 173: a free partner, as `p` asks, and for p 2 the one it will grab.
bool PairingHolds(CEnemyGroup& group, int slot, int p)
{
    EnemyRecord& r = group.Records[slot];
    // Each parameter value asks one pairing question. A non-negative PairWithKind173 result counts
    // as a partner found.
    const int state = static_cast<int>(GetBits(r.FlagsG, FLAGS_G_PAIRING, 2));
    switch (p) {
    case 0:
        return state == PAIR_FREE && PairWithKind173(group, slot, kNear80) >= 0;
    case 1:
        return state == PAIR_FREE && PairWithKind173(group, slot, kAnyDistance) >= 0;
    case 2:
        if (state != PAIR_FREE)
            return false;
        // Takes the first free enemy of the same kind within 64 units, in slot order, that is not
        // running action type 44 and has no partner of its own. Its slot is stored as this enemy's
        // target.
        for (int s = 0; s < group.EnemyCount(); ++s) {
            const EnemyRecord& o = group.Records[s];
            if (s == slot || group.KindOf(s) != group.KindOf(slot) || !group.IsPresent(s) ||
                GetBits(o.FlagsG, FLAGS_G_PAIRING, 2) != PAIR_FREE || DistanceSq(r, o) >= kNear64)
                continue;
            if (((o.FlagsA & FLAGS_A_ACTION_RUNNING) && o.ActionType == 44) ||
                PairWithKind173(group, s, kAnyDistance) >= 0)
                continue;
            SetBits(r.FlagsC, FLAGS_C_TARGET_ENEMY, 3, static_cast<std::uint32_t>(s));
            return true;
        }
        return false;
    case 3:
        return state == PAIR_HELD;
    case 4:
        return state == PAIR_FREE;
    default:
        return false;
    }
}

// Holds when this enemy's position among standing enemies, in slot order, equals their total
// knock-backs modulo their number. For example, with 3 standing, the second at position 1 and 7
// knock-backs, 7 % 3 = 1, so the test holds. An absent enemy keeps position -1 and fails.
bool PositionMatchesKnockbacks(const CEnemyGroup& group, int slot)
{
    int standing = 0;
    int position = -1;
    std::uint64_t knockbacks = 0;
    for (int s = 0; s < group.EnemyCount(); ++s) {
        if (!group.IsPresent(s))
            continue;
        if (s == slot)
            position = standing;
        ++standing;
        // Summed in 64 bits so that many knock-backs cannot overflow.
        knockbacks += group.Records[s].KnockbackCount;
    }
    return standing != 0 && position >= 0 && static_cast<std::uint64_t>(position) == knockbacks % standing;
}

} // namespace

// Only other enemies that are acting count, so an enemy whose own action has this code does not
// block itself.
bool NoOtherEnemyRunningEffect(const CEnemyGroup& group, int slot, int code)
{
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (s != slot && Acting(group, s) && group.RunningAction(s).ActionType == code)
            return false;
    return true;
}

bool OtherEnemyRunningEffectNear(const CEnemyGroup& group, int slot, int code, double distanceSq)
{
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (s != slot && Acting(group, s) && group.RunningAction(s).ActionType == code &&
            DistanceSq(group.Records[slot], group.Records[s]) < distanceSq)
            return true;
    return false;
}

bool OtherKindNear(const CEnemyGroup& group, int slot, double distanceSq)
{
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (s != slot && group.IsPresent(s) && group.KindOf(s) != group.KindOf(slot) &&
            DistanceSq(group.Records[slot], group.Records[s]) < distanceSq)
            return true;
    return false;
}

int CountEnemiesNear(const CEnemyGroup& group, int slot, double distanceSq)
{
    int n = 0;
    // Absent slots and the enemy itself are skipped, and distance must be strictly below the
    // limit.
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (s != slot && group.IsPresent(s) && DistanceSq(group.Records[slot], group.Records[s]) < distanceSq)
            ++n;
    return n;
}

bool IsEnemyAtEdgeAhead(const CEnemyGroup& group, int slot, int p)
{
    const EnemyRecord& r = group.Records[slot];
    // The low two bits of p pick the margin, and bit 2 turns the test to the opposite side. For
    // example, p = 5 uses a 64-unit margin behind the enemy.
    const float margin = kAheadMargins[p & 3];
    int facing = FacingOf(r);
    if (p & 4)
        facing ^= 2;
    switch (facing) {
    // Facing 0 tests the left edge, 1 the top, 2 the right and 3 the bottom.
    case 0:
        return r.PosX < margin;
    case 1:
        return r.PosY < FIELD_TOP + margin;
    case 2:
        return r.PosX + r.Width > FIELD_RIGHT - margin;
    default:
        return r.PosY + r.Height > FIELD_BOTTOM - margin;
    }
}

// With no enemy standing, this holds.
bool AreAllStandingOfKind(const CEnemyGroup& group, int kind)
{
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (group.IsPresent(s) && group.KindOf(s) != kind)
            return false;
    return true;
}

bool RecentlyKnockedBack(const CEnemyGroup& group, int slot, int index)
{
    const EnemyRecord& r = group.Records[slot];
    // Only the first limit is known; any other index never holds.
    if (index != 0)
        return false;
    return (r.FlagsE & FLAGS_E_KNOCKBACK_ENDED) && FramesSince(group, r.KnockbackEndFrame) <= kRecentKnockbackFrames;
}

// Adds the absolute ActionParam0 of every other acting enemy running action type 30 to the given
// speeds. It holds only when p is strictly greater than the total.
bool ShotSpeedSumBelow(const CEnemyGroup& group, int slot, int p, float subShotSpeeds)
{
    float sum = subShotSpeeds;
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (s != slot && Acting(group, s) && group.RunningAction(s).ActionType == 30)
            sum += std::abs(group.RunningAction(s).ActionParam0);
    return static_cast<float>(p) > sum;
}

bool CheckEnemyKindCondition(CEnemyGroup& group, int slot, int p)
{
    EnemyRecord& r = group.Records[slot];
    const int kind = group.KindOf(slot);
    const int hpPercent = HpPercent(r.Hp, r.MaxHp);
    const int actions = group.ActionCount(slot);
    // Capped at 14 move entries whatever the group reports.
    const int moves = std::min(group.MoveCount(slot), 14);
    const Starts* as = r.ActionStarts;
    const Starts* ms = r.MoveStarts;
    const int phase = KindField(r, FLAGS_E_KIND_PHASE);
    const int stage = KindField(r, FLAGS_E_KIND_STAGE);
    // Guards the kinds that index per-action arrays with p.
    const bool inRecord = p >= 0 && p < ENEMY_MAX_ACTIONS;
    switch (kind) {
    case 17:
        // Someone its seventh action may aim at, by that action's own target rule, can still take its status.
        return static_cast<int>(GetBits(r.FlagsD, FLAGS_D_PHASE_INDEX, 3)) == p && actions > 6 &&
               IsStatusActionTargetOpen(slot, group.ActionDefs[slot][6]);
    case 46:
    case 47:
        return ((r.FlagsE & FLAGS_E_SET_BY_TYPE_36) != 0) == (p != 0);
    case 53:
        return KindField(r, FLAGS_E_KIND_TICK) == p;
    // Fails while any kind-60 enemy lies defeated with its defeat finished and has not escaped.
    case 61:
        for (int s = 0; s < group.EnemyCount(); ++s) {
            const EnemyRecord& o = group.Records[s];
            if (group.KindOf(s) == 60 && (o.FlagsA & FLAGS_A_DEFEATED) && (o.FlagsC & FLAGS_C_DEFEAT_DONE) &&
                !(o.FlagsA & FLAGS_A_ESCAPED))
                return false;
        }
        return true;
    // Kinds 66, 78 and 82 read the record's counters as they stand: those of
    // entries the kind does not use are 0.
    case 66:
        if (p == 0)
            return as[0] + as[1] == as[8] + as[9];
        // For p from 2 up, entries p and p+1 together must have started fewer times than entries
        // p-2 and p-1. For example, p = 2 compares as[2] + as[3] with as[0] + as[1].
        return p >= 2 && p + 1 < ENEMY_MAX_ACTIONS && as[p] + as[p + 1] < as[p - 2] + as[p - 1];
    case 68:
    case 120:
        return phase == p;
    case 78:
        if (!inRecord)
            return false;
        // The number of uses of action p raises the HP bar. At 0 it always holds, then HP must be
        // below 75, 50 and 30 percent, and from 4 uses on it never holds.
        switch (r.ActionUses[p]) {
        case 0:
            return true;
        case 1:
            return hpPercent < 75;
        case 2:
            return hpPercent < 50;
        case 3:
            return hpPercent < 30;
        default:
            return false;
        }
    case 81:
        return p >= 0 && p < moves && p < ENEMY_MAX_MOVES && r.MoveUses[p] >= group.MoveDefs[slot][p].MaxUses;
    case 82:
        if (!inRecord || actions == 0)
            return false;
        // The actions == 0 guard keeps as[actions - 1] inside the array. For p 0, the first and
        // last entries must have started equally often; otherwise entry p must lag entry p-1.
        return p == 0 ? as[0] == as[actions - 1] : as[p] < as[p - 1];
    case 84:
        // Holds when (p is nonzero) XOR (HP is at least 50) differs from the phase. For example, p
        // 0 at 60 percent gives 1, so it holds unless the phase is 1.
        return (((p != 0) != (hpPercent >= 50)) ? 1 : 0) != phase;
    case 90: {
        // Frame 4000 gives 1000 into the cycle, which is step 1.
        const int t = static_cast<int>(group.FrameCounter % kClockPeriod) / kClockStep;
        switch (p) {
        case 0:
        case 1:
        case 2:
            return t == p;
        case 3:
            return t >= 3;
        case 8:
            return OtherEnemyRunningEffectNear(group, slot, 37, kNear96);
        case 9:
            return t >= 3 && CountEnemiesNear(group, slot, kNear96) >= 4;
        case 10:
            return t < 3;
        default:
            return false;
        }
    }
    case 92:
        return TheCharacter != nullptr && TheCharacter->stock[2] < 98 && HasStandingEnemyOfKind(group, 93) &&
               NoOtherEnemyRunningEffect(group, slot, 28);
    case 94:
        return r.Status.HasEffect(EFFECT_MAGIC_SEAL) ? p == 0 : phase == p;
    case 96:
        return IsEnemyNearAnyEdge(r, p) && AreAllStandingOfKind(group, kind);
    case 100: {
        if (actions < 4)
            return false;
        const bool spent = r.ActionUses[3] >= group.ActionDefs[slot][3].MaxUses && !AnyMemberTargeted();
        return p == 0 ? !spent : spent;
    }
    case 101:
        // The p > 0 test keeps the modulo from dividing by zero, and a count of 0 never holds.
        return p > 0 && r.KnockbackCount != 0 && r.KnockbackCount % static_cast<std::uint32_t>(p) == 0;
    case 102:
        return stage == 0 || (stage == 1 && hpPercent < 60);
    case 104: {
        // Bit 2 of the knock-back count must match the phase flipped by bit 0 of p. With bit 1 of
        // p clear, a random draw must also fall below hpPercent parts in a hundred of 32767, so
        // lower HP makes it rarer.
        const int bit = static_cast<int>((r.KnockbackCount >> 2) & 1u);
        if (bit != ((p & 1) ^ phase))
            return false;
        return (p & 2) != 0 || GameRandom() < hpPercent * 32767 / 100;
    }
    case 109:
        // The last digit of the first stock, divided by 3: 0-2 gives 0, 3-5 gives 1, 6-8 gives 2
        // and 9 gives 3.
        return TheCharacter != nullptr && (TheCharacter->stock[0] % 10) / 3 == p;
    case 110:
        return stage < 4;
    case 113:
    case 179:
        // Facing 0 needs bit 1 of p, facing 2 needs bit 0 and the vertical facings need bit 2. So
        // p = 3 holds when the enemy faces left or right.
        switch (FacingOf(r)) {
        case 0:
            return (p & 2) != 0;
        case 2:
            return (p & 1) != 0;
        default:
            return (p & 4) != 0;
        }
    case 122:
        return PositionMatchesKnockbacks(group, slot);
    case 123:
        return !r.Status.HasEffect(EFFECT_CONFUSION);
    case 124:
        return stage < 2;
    // Kind 125 reads its movement start counters as they stand too.
    case 125:
        if (p < 0 || p >= static_cast<int>(std::size(r.MoveStarts)) || moves == 0)
            return false;
        return p == 0 ? ms[0] == ms[moves - 1] : ms[p] < ms[p - 1];
    case 126:
        return HasStandingEnemyOfKind(group, 123);
    case 127:
        return (r.FlagsE & FLAGS_E_KNOCKBACK_ENDED) && FramesSince(group, r.KnockbackEndFrame) <= 8 &&
               r.MoveCooldownAll == 0 && r.MoveCooldown[1] == 0;
    case 133:
        return HpDigitClass133(r.Hp) == p;
    case 135:
    case 174:
        if (p >= 0 && p <= 2)
            return phase == p;
        // Parameters 3 to 8 ask for a magic circle of kind p-3, and only in phase 0.
        return p >= 3 && p <= 8 && phase == 0 && TheMagicCircle != nullptr &&
               TheMagicCircle->HasMagicCircleOfKind(p - 3);
    case 137: {
        const bool owns = TheEnemyShotList != nullptr && TheEnemyShotList->HasShotKind14OfSide(slot);
        return p == 0 ? owns : !owns;
    }
    case 142:
        return r.CenterX >= 288.0f && r.CenterX < 352.0f && r.PosY + r.Height >= 452.0f;
    case 143:
        return p == 0 ? r.CenterY < FIELD_CENTER_Y : r.CenterY >= FIELD_CENTER_Y;
    case 147:
        if (p == 0)
            return CharaShotInField();
        // Parameters 1 to 8 test kind bytes 0 to 7.
        return p >= 1 && p <= 8 && r.KindBytes[p - 1] != 0;
    case 148:
    case 149: {
        // Counts from the last knock-back end frame without checking that a knock-back ever ended.
        const bool settled = FramesSince(group, r.KnockbackEndFrame) >= kSettledFrames;
        return p == 0 ? settled : !settled;
    }
    case 152: {
        if (p < 0 || p >= 8 || r.KindBytes[p] > 4)
            return false;
        const int b = r.KindBytes[p];
        // The band byte picks the HP range. For example, byte 2 accepts 40-59 percent, and a byte
        // above 4 fails before indexing.
        return kLowHp[b] <= hpPercent && hpPercent <= kHighHp[b];
    }
    case 153:
        return GetBits(r.FlagsF, FLAGS_F_HITS_RECORDED, 4) == 8;
    case 155:
        return r.KnockbackCount >= 5;
    case 162:
        return r.CenterY < 180.0f;
    case 165: {
        // With p 0 it holds on the left half at 50 percent HP or more, or on the right half below
        // 50. Any other p swaps the halves.
        const bool left = (r.CenterX < FIELD_CENTER_X) == (p == 0);
        return left == (hpPercent >= 50);
    }
    case 167:
        return group.CountStandingEnemies() == 2;
    case 169:
        return TheEnemyShotList == nullptr || !TheEnemyShotList->HasEnemyShotOfOwnerTarget(slot, 0, false);
    case 170:
        return HpDigitClass170(r.Hp) == p;
    case 171: {
        float x = 0.0f;
        float y = 0.0f;
        if (TheCharacter == nullptr)
            return false;
        GetPartyCentre(x, y);
        return std::abs(r.CenterX - x) < 16.0f && std::abs(r.CenterY - y) < 16.0f;
    }
    case 173:
        return PairingHolds(group, slot, p);
    case 177:
        if (p == 0)
            return actions > 3 && as[2] == Sum(as, 3, actions) - 1;
        if (p == 1)
            return static_cast<int>(GetBits(group.GroupBits2, GROUP2_KIND_SLOT, 2)) == slot &&
                   static_cast<std::int64_t>(group.FrameCounter) > group.GroupDeadline;
        return false;
    case 182:
        return (r.FlagsG & FLAGS_G_HIT_WINDOW_FILLED) != 0;
    case 183:
        if (p >= 0 && p <= 3)
            return r.KindBytes[0] == p;
        if (p == 4) {
            const int move = static_cast<int>(GetBits(r.FlagsA, FLAGS_A_MOVE_INDEX, 4));
            // The move must still have more frames left than the first action's start delay, so
            // that action can begin before the move ends.
            return r.State == ENEMY_NORMAL && (r.FlagsA & FLAGS_A_MOVE_RUNNING) && (move == 3 || move == 4) &&
                   actions > 0 && r.MoveLimit - r.MoveFrame > group.ActionDefs[slot][0].StartDelay;
        }
        if (p == 5)
            return CharaShotInField() || AnyMemberHasAilment();
        return false;
    case 185:
        return hpPercent % 2 == p;
    case 186:
        return OtherKindNear(group, slot, kNear104);
    case 190: {
        if (group.IsPresent(0))
            return false;
        // Actions from entry 6 on are compared with moves from entry 3 up to, but not including,
        // the last counted move.
        const bool even = Sum(as, 6, actions) == Sum(ms, 3, moves - 1);
        return even == (p != 0);
    }
    default:
        // A kind with no case of its own never blocks an action.
        return true;
    }
}

int GetEnemyKindActionBias(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    switch (group.KindOf(slot)) {
    case 157: {
        const int actions = group.ActionCount(slot);
        // Returns 100 when the first four action starts do not add up to the rest, and 0 when they
        // balance.
        return Sum(r.ActionStarts, 0, std::min(actions, 4)) == Sum(r.ActionStarts, 4, actions) ? 0 : 100;
    }
    case 190:
        return group.IsPresent(0) ? 0 : 100;
    default:
        return 0;
    }
}

int GetEnemyKindMoveBias(CEnemyGroup& group, int slot)
{
    // Kind 190 leans towards its own entries only while slot 0 is empty, matching its action bias.
    if (group.KindOf(slot) == 190)
        return group.IsPresent(0) ? 0 : 100;
    return 0;
}
