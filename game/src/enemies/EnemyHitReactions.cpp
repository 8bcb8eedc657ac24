// What a party hit starts: a flinch, or a knock-back that pushes the enemy
// along the hit's direction by the push table and may turn it at the end.
#include <algorithm>

#include "battle/BattleServices.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyServices.h"

namespace {

// Length of each row of the push table, and the shortest knock-back a hit with nonzero strength
// gets.
constexpr int kPushFrames = 20;
constexpr int kLongKnockbackFrames = 30;
// An attack whose low 6 bits equal 32 never knocks an enemy back.
constexpr int kUnpushableAttackKind = 32;
constexpr std::uint32_t kAttackKindMask = 0x3F;
constexpr std::uint32_t kAttackFlag64 = 64;
// The attack class is the 3 bits at bit 10 of attack word 21. Under FLAGS_F_CLASS_5_ONLY, attacks
// carrying flag 64 push only when that class is 5.
constexpr int kAttackClassShift = 10;
constexpr int kExemptAttackClass = 5;
// A knock-back that lands while this action type is acting returns the drained stock.
constexpr int kBreakableActionType = 39;

// Pixels a frame by hit strength and knock-back frame.
constexpr std::uint8_t kPushTable[4][kPushFrames] = {
    {4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {6, 6, 5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0},
    {12, 12, 11, 11, 11, 10, 10, 10, 9, 9, 9, 9, 8, 7, 6, 4, 2, 1, 1, 0},
    {20, 20, 19, 19, 18, 18, 17, 17, 16, 15, 14, 13, 12, 11, 9, 7, 5, 3, 1, 0},
};

int Opposite(int direction)
{
    // XOR with 2 swaps 0 with 2 and 1 with 3, reversing the direction in the 0 left, 1 up, 2
    // right, 3 down order PushKnockback uses.
    return direction ^ 2;
}

// An enemy that cannot be hurt now neither flinches nor is pushed back; nor
// does one that is defeated, fleeing or not yet on the field.
bool StandsAgainstHits(const CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    return r.State == ENEMY_DEFEATED || r.State == ENEMY_FLEEING || (r.KindWord & KIND_WORD_NOT_PRESENT) != 0 ||
           group.IsEnemyInvulnerable(slot);
}

void DropCirclesAndPopups(int slot)
{
    if (TheMagicCircle != nullptr)
        TheMagicCircle->KillMagicCircles(0, slot);
    if (TheBattleEffect != nullptr)
        TheBattleEffect->FlushDamagePopups(false, slot);
}

} // namespace

void CEnemyGroup::StartEnemyFlinch(int slot)
{
    EnemyRecord& r = Records[slot];
    if (StandsAgainstHits(*this, slot))
        return;
    // A new flinch during a flinch only restarts the timer and keeps the current length.
    if (r.State == ENEMY_FLINCH) {
        r.FlinchTimer = 0;
        return;
    }
    // A kind with zero flinch frames never flinches.
    if (KindDefs[slot]->FlinchFrames == 0)
        return;
    DropCirclesAndPopups(slot);
    r.FlinchTimer = 0;
    r.FlinchFrames = static_cast<std::int16_t>(KindDefs[slot]->FlinchFrames);
    r.State = ENEMY_FLINCH;
    r.Alpha = 255;
}

void CEnemyGroup::StartEnemyKnockback(int slot, int attackWord23, int attackWord21, int direction, int strength)
{
    EnemyRecord& r = Records[slot];
    const EnemyKindDef& def = *KindDefs[slot];
    const auto word23 = static_cast<std::uint32_t>(attackWord23);
    const int facing = FacingOf(r);
    // Masking and clamping keep both values within the 2-bit fields they are stored in, and keep
    // strength a valid row of kPushTable.
    direction &= 3;
    strength = std::clamp(strength, 0, 3);
    if (StandsAgainstHits(*this, slot) || r.Status.HasEffect(EFFECT_STOP) ||
        (word23 & kAttackKindMask) == kUnpushableAttackKind)
        return;
    // A front-guarding kind refuses a hit from the front unless GameRandom() >> 13 is 0. With
    // draws from 0 to 32767, that lets only 1 hit in 4 through.
    if (def.GuardsFront && direction == Opposite(facing) && (GameRandom() >> 13) != 0)
        return;
    // A guarding enemy in its normal state shrugs off hits unless it is in the middle of a move.
    if ((r.FlagsF & FLAGS_F_GUARDS) && r.State == ENEMY_NORMAL &&
        !((r.FlagsA & FLAGS_A_MAY_MOVE) && (r.FlagsA & FLAGS_A_MOVE_RUNNING)))
        return;
    // Such an enemy already knocked back ignores a strength-0 hit instead of restarting.
    if ((r.FlagsF & FLAGS_F_ONE_KNOCKBACK) && r.State == ENEMY_KNOCKBACK && strength == 0)
        return;
    if ((r.FlagsF & FLAGS_F_CLASS_5_ONLY) && (word23 & kAttackFlag64) &&
        GetBits(static_cast<std::uint32_t>(attackWord21), kAttackClassShift, 3) != kExemptAttackClass)
        return;
    const KindKnockHit hit{word23, static_cast<std::uint32_t>(attackWord21), r.State, strength};
    // The kind's hook runs before anything is changed, so hit.State still holds the state from
    // before the hit.
    if (r.FlagsF & FLAGS_F_KIND_HIT_REACTION)
        RunKindHitReaction(*this, slot, hit);
    if (r.State == ENEMY_NORMAL) {
        const bool moving = (r.FlagsA & FLAGS_A_MOVE_RUNNING) != 0;
        // Records whether a move was cut short, so EndKnockback can let the kind resume it.
        r.FlagsE = moving ? r.FlagsE | FLAGS_E_MOVE_INTERRUPTED : r.FlagsE & ~FLAGS_E_MOVE_INTERRUPTED;
        if ((r.FlagsA & FLAGS_A_ACTION_RUNNING) && (r.FlagsC & FLAGS_C_ACTING) && r.ActionType == kBreakableActionType)
            ReturnDrainedStock(*this, slot);
    }
    r.State = ENEMY_KNOCKBACK;
    r.KnockbackTimer = 0;
    r.KnockbackFrames = static_cast<std::int16_t>(def.KnockbackFrames);
    SetBits(r.FlagsA, FLAGS_A_HIT_DIRECTION, 2, static_cast<std::uint32_t>(direction));
    r.Alpha = 255;
    ++r.KnockbackCount;
    // A nonzero strength stretches the knock-back to at least the 20 push frames, unless the
    // kind's mode is 2. The 30-frame rule below comes later and overrides it.
    if (strength != 0 && def.KnockbackMode != 2)
        r.KnockbackFrames = std::max<std::int16_t>(r.KnockbackFrames, kPushFrames);
    if (def.LongFacingKnockback && direction == facing)
        r.KnockbackFrames = kLongKnockbackFrames;
    // Strength is raised only after the length is settled. A strength-0 hit on such an enemy keeps
    // the kind's length but pushes with row 2.
    if (r.FlagsF & FLAGS_F_STRONG_HITS)
        strength = std::max(strength, 2);
    SetBits(r.FlagsB, FLAGS_B_HIT_STRENGTH, 2, static_cast<std::uint32_t>(strength));
    DropCirclesAndPopups(slot);
    // The kind's counter reacts only to strength-0 hits, and never under skill seal.
    if (def.KnockbackCounter && strength == 0 && !r.Status.HasEffect(EFFECT_SKILL_SEAL))
        ReactEnemyKindToKnockback(*this, slot, hit);
    if ((r.FlagsE & FLAGS_E_KIND_KNOCK_REACTION) || (r.FlagsF & (FLAGS_F_KIND_REACTION_A | FLAGS_F_KIND_REACTION_B)) ||
        (r.FlagsG & FLAGS_G_KIND_REACTION))
        RunKindKnockReactions(*this, slot, hit);
    UpdateSpriteFrame(slot);
}

// A push along the hit's direction while the table has one for this frame.
void CEnemyGroup::PushKnockback(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyKindDef& def = *KindDefs[slot];
    const int strength = static_cast<int>(GetBits(r.FlagsB, FLAGS_B_HIT_STRENGTH, 2));
    // Pushing stops after the 20 table frames, and mode 2 never pushes at all.
    if (r.KnockbackTimer >= kPushFrames || def.KnockbackMode == 2)
        return;
    // Under mode 1, a strength-0 hit pushes only when the enemy is slipping.
    if (def.KnockbackMode == 1 && strength == 0 && !r.Status.HasEffect(EFFECT_SLIP))
        return;
    // No push is given on the last frame of the knock-back.
    if (r.KnockbackTimer + 1 >= r.KnockbackFrames)
        return;
    const int direction = static_cast<int>(GetBits(r.FlagsA, FLAGS_A_HIT_DIRECTION, 2));
    // Directions 0 and 1 push negative. Strength 2 on frame 0 with direction 1 gives MoveY = -12.
    const float push = kPushTable[strength][r.KnockbackTimer] * (direction == 0 || direction == 1 ? -1.0f : 1.0f);
    if (direction == 0 || direction == 2)
        r.MoveX = push;
    else
        r.MoveY = push;
    // A slipping enemy keeps the first frame's push as inertia, so it slides on after the table
    // ends.
    if (r.KnockbackTimer == 0 && r.Status.HasEffect(EFFECT_SLIP)) {
        r.InertiaX = r.MoveX;
        r.InertiaY = r.MoveY;
    }
}

void CEnemyGroup::EndKnockback(int slot)
{
    EnemyRecord& r = Records[slot];
    r.FlagsE |= FLAGS_E_KNOCKBACK_ENDED;
    r.KnockbackEndFrame = FrameCounter;
    StopAction(slot);
    // If an interrupted move is resumed by the kind, the move is kept and the enemy is not turned.
    if (!((r.FlagsE & FLAGS_E_MOVE_INTERRUPTED) && ResumesMoveAfterKnockback(*this, slot))) {
        StopMove(slot);
        // TurnChance is counted in tenths: 5 gives 16383, about half of the 0 to 32767 draw, and
        // 10 gives 32767, all draws but the top one.
        if (GameRandom() < KindDefs[slot]->TurnChance * 327670 / 100) {
            const int direction = static_cast<int>(GetBits(r.FlagsA, FLAGS_A_HIT_DIRECTION, 2));
            // The enemy turns to face the side the hit came from.
            SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(Opposite(direction)));
        }
    }
    r.State = ENEMY_NORMAL;
}
