// The attacks that ring or pattern shots round the enemy or the field's
// centre: a ring when crowded, gauge and hitter patterns, rings that grow,
// and shots of a copy the kind aims or marks first.
#include <cmath>

#include "core/BattleAngles.h"
#include "enemies/Enemy.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/kinds/KindConditions.h"
#include "enemies/kinds/KindActionShot.h"
#include "enemies/kinds/KindAttacks.h"
#include "party/PartyServices.h"

namespace {

// Squared, so it compares directly with DistanceSq: another enemy counts as near when its centre
// is under 96 units away.
constexpr double kCrowdReachSq = 96.0 * 96.0;
// Number of other enemies that must be near for CrowdRing to fire. The enemy itself is not
// counted.
constexpr int kCrowdSize = 4;
constexpr int kHitterShots = 8;
constexpr int kHitterCountShift = 4; // FlagsF bits 4-7: knock-backs recorded
// Added to each remembered byte to give a shot's target mode, so a byte of 0 gives mode 3 and a
// byte of 2 gives mode 5.
constexpr int kHitterTargetBase = 3;
constexpr float kCentreShotX = 312.0f;
constexpr float kCentreShotY = 272.0f;
// Even-numbered shots keep 0.625 of their speed, so a speed of 8 becomes 5.
constexpr float kEvenShotSlowdown = 400.0f / 640.0f;
constexpr int kGrowingRings = 10;
// Frames between ring starts: ring 0 starts at age 0, ring 3 at -285 and ring 9 at -855.
constexpr int kRingDelayStep = 95;

} // namespace

// The attack is marked done whether or not the crowd test passes, so an enemy without a crowd
// spends the attack without firing.
void CrowdRing(CEnemyGroup& group, int slot)
{
    if (CountEnemiesNear(group, slot, kCrowdReachSq) >= kCrowdSize) {
        const EnemyActionDef& def = group.RunningAction(slot);
        const int n = def.ShotsPerVolley;
        for (int i = 0; i < n; ++i)
            FireActionShot(group, slot, def, i, ShotStartX(group, slot), ShotStartY(group, slot), EvenRingAngle(i, n));
    }
    MarkKindAttackDone(group.Records[slot]);
}

void GaugePatternShots(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    // The def names which of the eight kind bytes is the gauge, and the modulo keeps the index
    // inside them. The gauge stops at 0, and the volley fires whatever its value.
    std::uint8_t& gauge = r.KindBytes[static_cast<std::size_t>(def.GaugeMember) % 8];
    if (gauge != 0)
        --gauge;
    FirePatternShots(group, slot, def, def.ShotsPerVolley);
    MarkKindAttackDone(r);
}

void RememberedHittersShots(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    const int pattern = KindShotPattern(r);
    // There are always eight shots spread over eight pattern slots, whatever ShotsPerVolley says,
    // and shot i reads kind byte i to pick its target.
    for (int i = 0; i < kHitterShots; ++i) {
        EnemyShotSpec spec = ActionShotSpec(group, slot, def, i, ShotStartX(group, slot), ShotStartY(group, slot),
                                            GetShotPatternAngle(group, slot, pattern, i, kHitterShots));
        spec.targetMode = r.KindBytes[i] + kHitterTargetBase;
        CreateKindShot(spec);
    }
    // Clears the four-bit knock-back count, so counting starts again from 0 after the volley.
    SetBits(r.FlagsF, kHitterCountShift, 4, 0);
    MarkKindAttackDone(r);
}

// Every repetition at once, the later ones waiting their interval; every
// other shot slower.
void CentreRings(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    const int pattern = KindShotPattern(r);
    // Clamped to 1 so that i / n cannot divide by zero. With ShotsPerVolley at 0 the total is 0
    // and nothing fires anyway.
    const int n = std::max(1, def.ShotsPerVolley);
    const int total = def.Repeats * def.ShotsPerVolley;
    for (int i = 0; i < total; ++i) {
        EnemyShotSpec spec = ActionShotSpec(group, slot, def, i, kCentreShotX, kCentreShotY,
                                            GetShotPatternAngle(group, slot, pattern, i, def.ShotSlots));
        if (i % 2 == 0)
            spec.speed *= kEvenShotSlowdown;
        // Each repetition starts RepeatPeriod frames after the one before, counted from TestKind.
        // With 6 shots, a period of 30 and TestKind 0, shots 0-5 start at age 0 and shots 6-11
        // start at -30.
        spec.startAge = def.TestKind - i / n * def.RepeatPeriod;
        CreateKindShot(spec);
    }
    MarkKindAttackDone(r);
}

void AimedCopyShots(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    EnemyActionDef& copy = CopyRunningAction(group, slot);
    const int member = KindNamedMember(r);
    float angle = 0.0f;
    // With no named member, or when no angle to it is found, the shots go along the enemy's
    // facing.
    if (member < 0 || !GetAngleToMember(angle, member, r.CenterX, r.CenterY, false))
        angle = GetDirectionAngle(FacingOf(r));
    copy.ActionParam1 = angle;
    FirePatternShots(group, slot, copy, copy.ShotsPerVolley);
    MarkKindAttackDone(r);
}

// Facing up or down, its shots split into their child row.
void ChildRowCopyShots(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    EnemyActionDef& copy = CopyRunningAction(group, slot);
    const int facing = FacingOf(r);
    // Facings 1 and 3 are the vertical ones; any other facing keeps the def's own child row.
    if (facing == 1 || facing == 3)
        copy.ShotChildRow = 1;
    FirePatternShots(group, slot, copy, copy.ShotsPerVolley);
    MarkKindAttackDone(r);
}

// Ten rings of one to ten shots, each starting later than the one before.
void GrowingRings(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    EnemyActionDef& copy = CopyRunningAction(group, slot);
    const int pattern = KindShotPattern(r);
    for (int ring = 0; ring < kGrowingRings; ++ring) {
        // Ring k holds k + 1 shots spread over k + 1 pattern slots, so the ten rings fire 55 shots
        // in all.
        for (int j = 0; j <= ring; ++j) {
            EnemyShotSpec spec = ActionShotSpec(group, slot, copy, j, ShotStartX(group, slot), ShotStartY(group, slot),
                                                GetShotPatternAngle(group, slot, pattern, j, ring + 1));
            spec.startAge = -kRingDelayStep * ring;
            CreateKindShot(spec);
        }
    }
    MarkKindAttackDone(r);
}
