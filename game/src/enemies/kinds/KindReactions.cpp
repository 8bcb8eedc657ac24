// Counter-shots of the kinds that answer a knock-back, and the switches that
// count hits in a window, record the hitting members or turn the phase.
#include <algorithm>
#include <cstdint>

#include "core/BattleAngles.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/ShotSpawn.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindReactions.h"
#include "enemies/kinds/KindShotMaker.h"
#include "enemies/ShotPatternAngles.h"
#include "party/PartyServices.h"

namespace {

// The kind whose standing enemies set how many shots CounterByComrades fires.
constexpr int kComradeKind = 61;
constexpr int kQuarterShotAim = 17;
constexpr int kAheadShotAim = 11;
// The frames a new burst from BurstCounterAhead must wait after the last one.
constexpr int kReloadFrames = 301;
// Set once CountHitsInWindow has opened a window. The window's start frame is kept in
// HitWindowStart.
constexpr std::uint32_t FLAGS_G_HIT_WINDOW_OPEN = 1u << 14;
// A window lasts 250 frames, and 14 knockbacks inside it fill it.
constexpr int kWindowFrames = 250;
constexpr std::uint32_t kWindowHits = 14;
// The low nibble of FlagsF is the hitter limit. The next nibble counts the hitters recorded so
// far.
constexpr int FLAGS_F_HITTER_LIMIT = 0; // 4 bits
constexpr int FLAGS_F_HITTER_COUNT = 4; // 4 bits
constexpr int kKindBytes = 8;

int HitDirection(const EnemyRecord& r)
{
    return static_cast<int>(GetBits(r.FlagsA, FLAGS_A_HIT_DIRECTION, 2));
}

float FacingHeading(const EnemyRecord& r)
{
    return GetDirectionAngle(FacingOf(r));
}

// The party member whose shot hit, read from the owner in the attack word. It is clamped to the
// last member index.
int Hitter(const KindKnockHit& hit)
{
    return std::min(static_cast<int>(ShotOwner::Get(hit.attackWord21)), PARTY_MEMBER_COUNT - 1);
}

// Counts the enemies of the given kind that are present and not defeated.
int StandingOfKind(const CEnemyGroup& group, int kind)
{
    int n = 0;
    for (int s = 0; s < group.EnemyCount(); ++s)
        n += group.IsPresent(s) && group.Records[s].State != ENEMY_DEFEATED && group.KindOf(s) == kind;
    return n;
}

bool RunningMoveOfType(const EnemyRecord& r, int type)
{
    return (r.FlagsA & FLAGS_A_MOVE_RUNNING) && r.MoveType == type;
}

} // namespace

// Fires one shot into a random heading within the quarter of the hit direction. The shot is
// erasable only while HP is at least 34%.
void CounterIntoHitQuarter(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = HitQuarterAngle(HitDirection(r));
    shot.speed = 3.5f;
    SetKindShotLife(shot, 200);
    shot.aimKind = kQuarterShotAim;
    shot.edgeMode = 1;
    shot.erasable = HpPercent(r.Hp, r.MaxHp) >= 34;
    shot.hits = 1;
    shot.ailment = 7;
    shot.ailmentRate = 3;
    FireKindShot(shot);
}

// Fires one shot per standing kind-61 enemy, each into its own random heading in the hit quarter.
// Five or more comrades give a life of 240, and three or more make the shots non-erasable. With
// none standing, nothing fires.
void CounterByComrades(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    const int n = StandingOfKind(group, kComradeKind);
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.speed = 3.25f;
    SetKindShotLife(shot, n < 5 ? 120 : 240);
    shot.aimKind = kQuarterShotAim;
    shot.edgeMode = 1;
    shot.erasable = n < 3;
    shot.hits = 1;
    shot.ailment = 1;
    shot.ailmentRate = 3;
    for (int i = 0; i < n; ++i) {
        shot.angle = HitQuarterAngle(HitDirection(r));
        FireKindShot(shot);
    }
}

// Does nothing for hits carrying knock flag 6 or when there is no party. The cycle's low two bits
// choose the edge, and each counter moves on to the next one, so the edges rotate top, left,
// bottom, right.
void CounterFromFieldEdge(CEnemyGroup& group, int slot, const KindKnockHit& hit)
{
    EnemyRecord& r = group.Records[slot];
    if ((hit.attackWord23 & KNOCK_HIT_FLAG_6) || TheCharacter == nullptr)
        return;
    const int side = KindField(r, FLAGS_E_KIND_CYCLE) & 3;
    const BattleMember& m = TheCharacter->members[Hitter(hit)];
    // Top, left, bottom, right: from there straight across the field.
    const ShotPoint from[4] = {{m.x + 8.0f, SHOT_EDGE_TOP_Y},
                               {SHOT_EDGE_LEFT_X, m.y + 8.0f},
                               {m.x + 8.0f, SHOT_EDGE_BOTTOM_Y},
                               {SHOT_EDGE_RIGHT_X, m.y + 8.0f}};
    const float across[4] = {0.0f, BATTLE_PI / 2.0f, -BATTLE_PI, -BATTLE_PI / 2.0f};
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.x = from[side].x;
    shot.y = from[side].y;
    shot.angle = across[side];
    shot.speed = 3.0f;
    SetKindShotLife(shot, 280);
    shot.aimKind = 37;
    shot.erasable = true;
    shot.hits = 1;
    shot.ailment = 11;
    shot.ailmentRate = 5;
    FireKindShot(shot);
    SetKindField(r, FLAGS_E_KIND_CYCLE, (side + 1) % 4);
}

// Each counter steps the heading by an eighth turn. Cycle 0 gives -π, cycle 1 gives 7π/4 - π =
// 3π/4, and cycle 2 gives π/2. The cycle wraps at 8.
void CounterTurningRound(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const int cycle = KindField(r, FLAGS_E_KIND_CYCLE);
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = static_cast<float>((8 - cycle) % 8) * (BATTLE_PI / 4.0f) - BATTLE_PI;
    shot.speed = 3.0f;
    SetKindShotLife(shot, 160);
    shot.aimKind = 12;
    shot.hits = 1;
    shot.ailment = 6;
    shot.ailmentRate = 3;
    FireKindShot(shot);
    SetKindField(r, FLAGS_E_KIND_CYCLE, (cycle + 1) % 8);
}

// Fires along the facing only when the enemy was in the normal state before the hit.
void CounterAhead(CEnemyGroup& group, int slot, const KindKnockHit& hit)
{
    if (hit.previousState != ENEMY_NORMAL)
        return;
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = FacingHeading(group.Records[slot]);
    shot.speed = 4.0f;
    SetKindShotLife(shot, 240);
    shot.aimKind = kAheadShotAim;
    shot.edgeMode = 1;
    shot.erasable = true;
    shot.hits = 1;
    shot.ailment = 10;
    shot.ailmentRate = 3;
    FireKindShot(shot);
}

// A splitting counter shot along the facing, limited in rate. Once one has fired, the next needs
// 301 frames since the last. It uses HitWindowStart, the same field CountHitsInWindow uses, as its
// timestamp.
void BurstCounterAhead(CEnemyGroup& group, int slot, const KindKnockHit& hit)
{
    EnemyRecord& r = group.Records[slot];
    if (hit.previousState != ENEMY_NORMAL)
        return;
    const auto now = static_cast<std::int32_t>(group.FrameCounter);
    if ((r.FlagsG & FLAGS_G_COUNTER_FIRED) && now - r.HitWindowStart < kReloadFrames)
        return;
    r.FlagsG |= FLAGS_G_COUNTER_FIRED;
    r.HitWindowStart = now;
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = FacingHeading(r);
    shot.speed = 4.0f;
    SetKindShotLife(shot, 134);
    shot.period = 30;
    shot.aimKind = kAheadShotAim;
    shot.action = 46;
    shot.edgeMode = 1;
    shot.chance = 100;
    shot.childCount = 6;
    shot.childRow = 5;
    shot.ailment = 10;
    shot.ailmentRate = 4;
    FireKindShot(shot);
}

// Adds the hitter to KindBytes until the count reaches the limit from FlagsF. The limit is clamped
// to the eight bytes, and hits after that are dropped.
void RecordHitter(CEnemyGroup& group, int slot, const KindKnockHit& hit)
{
    EnemyRecord& r = group.Records[slot];
    const auto count = static_cast<int>(GetBits(r.FlagsF, FLAGS_F_HITTER_COUNT, 4));
    const auto limit = std::min(static_cast<int>(GetBits(r.FlagsF, FLAGS_F_HITTER_LIMIT, 4)), kKindBytes);
    if (count >= limit)
        return;
    r.KindBytes[count] = static_cast<std::uint8_t>(Hitter(hit));
    SetBits(r.FlagsF, FLAGS_F_HITTER_COUNT, 4, static_cast<std::uint32_t>(count + 1));
}

// Opens a new window when none is open or 250 frames have passed, and bases it on the current
// knockback count. The filled flag is set once 14 knockbacks land inside a window. It stays set
// until ClearHitWindowOnMove clears it.
void CountHitsInWindow(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const auto now = static_cast<std::int32_t>(group.FrameCounter);
    if (!(r.FlagsG & FLAGS_G_HIT_WINDOW_OPEN) || now - r.HitWindowStart >= kWindowFrames) {
        r.HitWindowStart = now;
        r.HitWindowBase = static_cast<std::int32_t>(r.KnockbackCount);
    }
    // An unsigned difference. For example, base 20 and count 34 give 14, which is enough to fill
    // the window.
    if (r.KnockbackCount - static_cast<std::uint32_t>(r.HitWindowBase) >= kWindowHits)
        r.FlagsG |= FLAGS_G_HIT_WINDOW_FILLED;
    r.FlagsG |= FLAGS_G_HIT_WINDOW_OPEN;
}

// A strong hit always shifts the phase. A light hit does nothing during the guarded steps of move
// types 26 and 27, and otherwise shifts it only one time in four.
void ShiftPhaseOnHit(CEnemyGroup& group, int slot, const KindKnockHit& hit)
{
    EnemyRecord& r = group.Records[slot];
    if (hit.strength == 0) {
        // Some steps of its two special walks cannot be broken by a light hit.
        const int step = static_cast<int>(GetBits(r.FlagsC, FLAGS_C_WALK_DIR, 2));
        if (RunningMoveOfType(r, 26) && (step == 1 || step > 2))
            return;
        if (RunningMoveOfType(r, 27) && (step == 0 || step == 2))
            return;
        if ((GameRandom() >> 13) != 0)
            return;
    }
    if (r.FlagsA & FLAGS_A_MOVE_RUNNING)
        group.StopMove(slot);
    // Adds 1 or 2 at random, modulo 3, so the phase always changes. From 2 it goes to 0 or 1.
    SetKindField(r, FLAGS_E_KIND_PHASE, (KindField(r, FLAGS_E_KIND_PHASE) + 1 + (GameRandom() >> 14)) % 3);
}
