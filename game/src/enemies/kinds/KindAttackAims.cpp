// The attacks that check where the others stand before they shoot: shots
// at the marked members only when all of them are in front, shots only
// while an enemy of another kind stands close, and kind 113's fixed pairs.
#include <algorithm>

#include "core/BattleAngles.h"
#include "enemies/Enemy.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/kinds/KindConditions.h"
#include "enemies/kinds/KindActionShot.h"
#include "enemies/kinds/KindAttacks.h"
#include "party/PartyServices.h"

namespace {

// This is the squared distance passed to OtherKindNear, so enemies of another kind within 104
// units count.
constexpr double kOtherKindReachSq = 104.0 * 104.0;
constexpr int kSlantAction = 7;
constexpr int kFacingAction = 8;
constexpr int kPlainAimKind = 13;
constexpr int kPairAilmentRate = 3;

// A shot of fixed values: no action definition behind it.
EnemyShotSpec PairShot(CEnemyGroup& group, int slot, float angle, float speed, int life, int ailment)
{
    const EnemyRecord& r = group.Records[slot];
    EnemyShotSpec spec{};
    spec.x = ShotStartX(group, slot);
    spec.y = ShotStartY(group, slot);
    spec.speed = speed;
    spec.angle = angle;
    spec.power = 1.0f;
    spec.attack = r.AttackPower;
    spec.lifeMin = life;
    spec.lifeMax = life;
    spec.owner = &r;
    spec.aimKind = kPlainAimKind;
    spec.targetMode = static_cast<int>(GetBits(r.FlagsD, FLAGS_D_TARGET_MODE, 5));
    spec.ownerSlot = slot;
    spec.ailment = ailment;
    spec.ailmentRate = kPairAilmentRate;
    return spec;
}

void SlantedPair(CEnemyGroup& group, int slot)
{
    const bool up = FacingOf(group.Records[slot]) == 1;
    // The first shot is slow and turning (motion 6, 280 frames); the second is fast with edge mode
    // 5 and lasts 800 frames.
    EnemyShotSpec first = PairShot(group, slot, up ? 3.0f * BATTLE_PI / 4.0f : -BATTLE_PI / 4.0f, 2.75f, 280, 2);
    first.turn = 0.02f;
    first.motion = 6;
    CreateKindShot(first);
    EnemyShotSpec second = PairShot(group, slot, up ? -3.0f * BATTLE_PI / 4.0f : BATTLE_PI / 4.0f, 4.6f, 800, 9);
    second.edgeMode = 5;
    CreateKindShot(second);
}

void FacingPair(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    const float facing = GetDirectionAngle(FacingOf(r));
    const int pattern = KindShotPattern(r);
    EnemyShotSpec first = PairShot(group, slot, facing, 2.75f, 280, 2);
    first.aimKind = pattern;
    // Only the first shot of the facing pair gets period 70, action 15, once and chance 100; the
    // second keeps the zeroed defaults.
    first.period = 70;
    first.action = 15;
    first.once = true;
    first.chance = 100;
    CreateKindShot(first);
    EnemyShotSpec second = PairShot(group, slot, facing, 6.0f, 180, 9);
    second.aimKind = pattern;
    CreateKindShot(second);
}

} // namespace

void ShotsAtMarkedMembersInFront(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    if (TheCharacter != nullptr) {
        // A single marked member outside the facing sector cancels every shot. With no member
        // marked the test passes, but the loop below fires nothing.
        bool allInFront = true;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (r.ActionTargetMask[m] && !IsMemberInFacing(m, r.CenterX, r.CenterY, FacingOf(r)))
                allInFront = false;
        const int pattern = KindShotPattern(r);
        const EnemyActionDef& def = group.RunningAction(slot);
        // Each shot uses the member index as i of PARTY_MEMBER_COUNT, so the pattern's heading
        // depends on which member is marked.
        for (int m = 0; allInFront && m < PARTY_MEMBER_COUNT; ++m)
            if (r.ActionTargetMask[m])
                FireActionShot(group, slot, def, m, ShotStartX(group, slot), ShotStartY(group, slot),
                               GetShotPatternAngle(group, slot, pattern, m, PARTY_MEMBER_COUNT));
    }
    // The attack is marked done even when there is no party to check.
    MarkKindAttackDone(r);
}

void ShotsWhileNearOtherKind(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyActionDef& def = group.RunningAction(slot);
    // This is the frame of the last repeat; for example, 4 repeats of period 10 give 30, and 0
    // repeats give 0.
    const int lastRepeat = std::max(0, def.Repeats - 1) * def.RepeatPeriod;
    if (!OtherKindNear(group, slot, kOtherKindReachSq)) {
        // ActionFrame jumps ahead to the last repeat so the action ends, and never moves backward.
        r.ActionFrame = std::max(r.ActionFrame, lastRepeat);
        MarkKindAttackDone(r);
        return;
    }
    // VolleyIndex counts shots across calls, so each shot gets a new index.
    FireActionShot(group, slot, def, r.VolleyIndex++, ShotStartX(group, slot), ShotStartY(group, slot),
                   GetShotPatternAngle(group, slot, KindShotPattern(r), 0, 1));
    if (r.ActionFrame >= lastRepeat)
        MarkKindAttackDone(r);
}

void FixedPairShots(CEnemyGroup& group, int slot)
{
    const int action = KindAttackIndex(group.Records[slot]);
    if (action == kSlantAction)
        SlantedPair(group, slot);
    else if (action == kFacingAction)
        FacingPair(group, slot);
    // The attack is marked done for any action index; action indices other than the two pairs fire
    // nothing.
    MarkKindAttackDone(group.Records[slot]);
}
