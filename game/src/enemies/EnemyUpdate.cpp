// One battle frame of every enemy: its state, its action and movement, its
// statuses, walking and facing, its motion with the push-out and the field
// clamp, the target reaction and its cooldowns.
#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/SceneTrace.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyMoveTypes.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyServices.h"

namespace {

// Counted in a 6-bit field, so 48 fits below its limit of 64.
constexpr int kDefeatFrames = 48;
// Alpha gain per frame while appearing. From 0 it takes 64 frames to reach 255, with the last step
// clamped.
constexpr int kAppearStep = 4;
// Stored in the 7-bit grace field, so 120 fits below its limit of 128.
constexpr int kGraceFrames = 120;
constexpr int kWalkCycle = 16;
// After statuses, motion components at or below 1/1024 are zeroed, so tiny leftovers neither turn
// the enemy nor start a walk.
constexpr float kNoMotion = 1.0f / 1024.0f;
// With ReactFrames 0, only this type and the shared-target type retarget, and only when their
// watched member falls.
constexpr int kReactingAiType = 5;

// The third counter of the status block is its count of floating marks;
// while any floats, their timers age so the labels fade and go.
bool ThirdCounterRunning(const EnemyRecord& r)
{
    return MarkCount::Get(r.Status.effectState) != 0;
}

// A slipping enemy's motion eases through the velocity it carries.
void EaseEnemyInertia(EnemyRecord& r)
{
    r.InertiaX = EaseValue(r.InertiaX, r.MoveX);
    r.InertiaY = EaseValue(r.InertiaY, r.MoveY);
    r.MoveX = r.InertiaX;
    r.MoveY = r.InertiaY;
}

void SetFlag(std::uint32_t& word, std::uint32_t flag, bool on)
{
    word = on ? word | flag : word & ~flag;
}

} // namespace

// The rotating phase steps once before any enemy moves. Slots then update in order, and only those
// with a kind def.
void CEnemyGroup::UpdateEnemy()
{
    SceneTrace::Note("UpdateEnemy");
    StepRotatingPhase();
    for (int slot = 0; slot < EnemyCount(); ++slot)
        if (KindDefs[slot] != nullptr)
            UpdateOneEnemy(slot);
    ++FrameCounter;
}

// The grace flag stays while the enemy still touches a member and is dropped on the first frame it
// does not.
void CEnemyGroup::ClearContactGrace(int slot)
{
    EnemyRecord& r = Records[slot];
    if ((r.KindWord & KIND_WORD_GRACE) && TheBattleTouch != nullptr && !TheBattleTouch->IsEnemyTouchingMember(slot))
        r.KindWord &= ~KIND_WORD_GRACE;
}

void CEnemyGroup::UpdateOneEnemy(int slot)
{
    EnemyRecord& r = Records[slot];
    // Motion is rebuilt from zero every frame. MAY_ACT is granted again here, so the state, action
    // and status steps below can each withdraw it.
    r.MoveX = r.MoveY = 0.0f;
    r.FlagsA = (r.FlagsA | FLAGS_A_MAY_ACT) & ~FLAGS_A_DASHING;
    // The position from before any of this frame's movement.
    r.PrevX = r.PosX;
    r.PrevY = r.PosY;
    ClearContactGrace(slot);
    // Counts the 7-bit grace field down by one per frame until it reaches zero.
    if (const std::uint32_t grace = GetBits(r.FlagsB, FLAGS_B_GRACE_COUNT, 7); grace != 0)
        SetBits(r.FlagsB, FLAGS_B_GRACE_COUNT, 7, grace - 1);
    if (r.DropShown)
        AdvanceDropPicture(slot);
    // Defeated and fleeing enemies stop here: no action, statuses, walking, motion, retargeting or
    // cooldowns.
    if (!UpdateEnemyState(slot))
        return;
    if (r.KindTimer != 0)
        UpdateEnemyKindSpecial(*this, slot);
    ActAndMove(slot);
    TickEnemyStatus(slot);
    // Zeroing runs after the statuses, because confusion may have reversed the motion.
    if (std::fabs(r.MoveX) <= kNoMotion)
        r.MoveX = 0.0f;
    if (std::fabs(r.MoveY) <= kNoMotion)
        r.MoveY = 0.0f;
    // Facing and walking are judged on this frame's motion before it is applied.
    WalkAndFace(slot);
    MoveEnemy(slot);
    UpdateRandomTarget(slot);
    CountDownHolds(slot);
    if (KindDefs[slot]->PoseSprite)
        StepPose(slot);
    UpdateSpriteFrame(slot);
}

// The state's own frame; false when nothing else happens for the enemy.
bool CEnemyGroup::UpdateEnemyState(int slot)
{
    EnemyRecord& r = Records[slot];
    switch (r.State) {
    case ENEMY_FLINCH:
        if (r.FlinchTimer < r.FlinchFrames) {
            r.FlagsA &= ~FLAGS_A_MAY_ACT;
            ++r.FlinchTimer;
        } else {
            // Clearing the running flags makes the enemy choose a fresh action and move once it is
            // normal again.
            r.FlagsA &= ~(FLAGS_A_ACTION_RUNNING | FLAGS_A_MOVE_RUNNING | FLAGS_A_ACTION_ENDED);
            r.KindWord &= ~KIND_WORD_MOVE_ENDED;
            r.State = ENEMY_NORMAL;
        }
        return true;
    case ENEMY_KNOCKBACK:
        if (r.KnockbackTimer < r.KnockbackFrames) {
            PushKnockback(slot);
            r.FlagsA &= ~FLAGS_A_MAY_ACT;
            ++r.KnockbackTimer;
        } else {
            EndKnockback(slot);
        }
        return true;
    case ENEMY_DEFEATED:
        r.FlagsA &= ~FLAGS_A_MAY_ACT;
        if (!(r.FlagsC & FLAGS_C_DEFEAT_DONE)) {
            // For example, a field value of 47 becomes 48 and marks the defeat done. Counting then
            // stops for good.
            const std::uint32_t frames = GetBits(r.FlagsB, FLAGS_B_DEFEAT_FRAMES, 6) + 1;
            SetBits(r.FlagsB, FLAGS_B_DEFEAT_FRAMES, 6, frames);
            if (frames >= kDefeatFrames)
                r.FlagsC |= FLAGS_C_DEFEAT_DONE;
        }
        if (ThirdCounterRunning(r))
            TickEffectTimers(r.Status);
        if (r.FlagsF & FLAGS_F_DEFEAT_FOLLOW_UP)
            UpdateEnemyAfterlifeTimer(*this, slot);
        return false;
    case ENEMY_FLEEING:
        if (!(r.KindWord & KIND_WORD_GONE)) {
            UpdateFleeingEnemy(slot);
            if (ThirdCounterRunning(r))
                TickEffectTimers(r.Status);
        }
        return false;
    case ENEMY_APPEARING:
        if (r.Alpha < 255) {
            r.FlagsA &= ~FLAGS_A_MAY_ACT;
            // For example, alpha 252 becomes 255 (capped from 256). The switch to normal happens
            // on the following frame.
            r.Alpha = static_cast<std::int16_t>(std::min(255, r.Alpha + kAppearStep));
        } else {
            r.Alpha = 255;
            r.KindWord &= ~KIND_WORD_NOT_PRESENT;
            // NoContact kinds get no grace flag, but the grace counter is still set for every
            // kind.
            if (!KindDefs[slot]->NoContact)
                r.KindWord |= KIND_WORD_GRACE;
            SetBits(r.FlagsB, FLAGS_B_GRACE_COUNT, 7, kGraceFrames);
            StopAction(slot);
            StopMove(slot);
            r.State = ENEMY_NORMAL;
        }
        return true;
    default:
        return true;
    }
}

// The action first, then the movement the action still allows.
void CEnemyGroup::ActAndMove(int slot)
{
    EnemyRecord& r = Records[slot];
    // Without MAY_ACT, neither an action nor a move runs this frame.
    if (!(r.FlagsA & FLAGS_A_MAY_ACT)) {
        r.FlagsC &= ~FLAGS_C_ACTING;
        r.FlagsA &= ~FLAGS_A_MAY_MOVE;
        return;
    }
    r.FlagsA |= FLAGS_A_MAY_MOVE;
    // A running move that lacks WithAction stops any action and clears ACTING. An ActionHold does
    // the same to the action, but ACTING still follows the move test.
    const bool moveExcludesAction =
        (r.FlagsA & FLAGS_A_MOVE_RUNNING) && MoveCount(slot) > 0 && !RunningMove(slot).WithAction;
    SetFlag(r.FlagsC, FLAGS_C_ACTING, !moveExcludesAction);
    if (moveExcludesAction || r.ActionHold != 0) {
        StopAction(slot);
    } else {
        // A newly selected action runs its first frame in the same update.
        if (!(r.FlagsA & FLAGS_A_ACTION_RUNNING))
            SelectEnemyAction(slot);
        if (r.FlagsA & FLAGS_A_ACTION_RUNNING)
            ExecuteEnemyAction(slot);
    }
    // MAY_MOVE is tested after the action, so whatever the action set this frame decides whether
    // the move runs.
    if (!(r.FlagsA & FLAGS_A_MAY_MOVE) || r.MoveHold != 0) {
        StopMove(slot);
        return;
    }
    if (!(r.FlagsA & FLAGS_A_MOVE_RUNNING))
        SelectEnemyMove(slot);
    if (r.FlagsA & FLAGS_A_MOVE_RUNNING)
        ExecuteEnemyMove(slot);
}

void CEnemyGroup::TickEnemyStatus(int slot)
{
    EnemyRecord& r = Records[slot];
    if ((r.Status.effectBits & ALL_STATUS_EFFECTS) != 0) {
        if (r.Status.HasEffect(EFFECT_POISON))
            TickStatusDamage(slot);
        // Confusion reverses motion in the normal state only; for example (2,-1) becomes (-2,1).
        if (r.Status.HasEffect(EFFECT_CONFUSION) && r.State == ENEMY_NORMAL) {
            r.MoveX = -r.MoveX;
            r.MoveY = -r.MoveY;
        }
        TickStatusEffects(r.Status, 1, true);
    }
    if (ThirdCounterRunning(r))
        TickEffectTimers(r.Status);
}

void CEnemyGroup::WalkAndFace(int slot)
{
    EnemyRecord& r = Records[slot];
    if ((r.MoveX == 0.0f && r.MoveY == 0.0f) || r.State == ENEMY_KNOCKBACK) {
        r.WalkFrame = 0;
        r.FlagsA &= ~FLAGS_A_WALKING;
        return;
    }
    int facing;
    // The larger component sets facing, and ties go horizontal. MoveX -3 with MoveY 3 faces 0;
    // MoveY 4 alone faces 3.
    if (std::fabs(r.MoveX) >= std::fabs(r.MoveY))
        facing = r.MoveX >= 0.0f ? 2 : 0;
    else
        facing = r.MoveY >= 0.0f ? 3 : 1;
    SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
    // A bound enemy still turns but never walks.
    if (r.Status.HasEffect(EFFECT_BIND)) {
        r.FlagsA &= ~FLAGS_A_WALKING;
        r.WalkFrame = 0;
        return;
    }
    // The walk frame advances only if the enemy was already walking, so the first walking frame
    // shows frame 0; frames wrap from 15 to 0.
    if (r.FlagsA & FLAGS_A_WALKING)
        r.WalkFrame = (r.WalkFrame + 1) % kWalkCycle;
    r.FlagsA |= FLAGS_A_WALKING;
}

void CEnemyGroup::MoveAlongAxis(int slot, bool horizontal, float amount)
{
    EnemyRecord& r = Records[slot];
    if (amount == 0.0f)
        return;
    if (horizontal)
        SetEnemyPosition(slot, r.PosX + amount, r.PosY);
    else
        SetEnemyPosition(slot, r.PosX, r.PosY + amount);
    if (TheBattleTouch != nullptr)
        TheBattleTouch->TestEnemyTouch(slot, horizontal ? (amount < 0.0f ? 0 : 2) : (amount < 0.0f ? 1 : 3));
    // Clamps only the axis just moved. Bit 2 is x and bit 1 is y, as in ClampEnemyToField.
    ClampMotion(slot, horizontal ? 2 : 1);
}

// A slipping enemy on an edge-handling walk bounces off the field's edges.
void CEnemyGroup::ClampMotion(int slot, int axes)
{
    if (Records[slot].Status.HasEffect(EFFECT_SLIP) && IsRunningGroupedMove(slot))
        ClampEnemyToFieldBounce(slot, axes);
    else
        ClampEnemyToField(slot, axes);
}

// The smaller component moves first, so the enemy slides along what it pushes.
void CEnemyGroup::MoveEnemy(int slot)
{
    EnemyRecord& r = Records[slot];
    // A bound enemy does not move at all, and its inertia is left untouched.
    if (r.Status.HasEffect(EFFECT_BIND))
        return;
    // Easing runs before the zero test, so a slipping enemy keeps drifting with no motion input of
    // its own.
    if (r.Status.HasEffect(EFFECT_SLIP))
        EaseEnemyInertia(r);
    if (r.MoveX == 0.0f && r.MoveY == 0.0f)
        return;
    // For example, MoveX 1 and MoveY 4 move x first, then y.
    const bool xFirst = std::fabs(r.MoveX) < std::fabs(r.MoveY);
    MoveAlongAxis(slot, xFirst, xFirst ? r.MoveX : r.MoveY);
    MoveAlongAxis(slot, !xFirst, xFirst ? r.MoveY : r.MoveX);
    // A final clamp on both axes (3) after both touch tests.
    ClampMotion(slot, 3);
}

void CEnemyGroup::UpdateRandomTarget(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyKindDef& def = *KindDefs[slot];
    // The shared-target type reads the member from group bits; other types read their own record.
    const int member = def.AiType == AI_TYPE_SHARED_TARGET
                           ? static_cast<int>(GetBits(GroupBits2, GROUP2_WATCHED_MEMBER, 2))
                           : static_cast<int>(GetBits(r.FlagsB, FLAGS_B_RANDOM_MEMBER, 2));
    // The game's own reading of the member's reaction flag: its knocked-out
    // bit, so the enemy reacts when the member it watches falls (the flag
    // word's bit 28 is the member's crowd escape, no reason to turn away).
    const bool fallen = TheCharacter != nullptr && member < PARTY_MEMBER_COUNT && TheCharacter->IsKnockedOut(member);
    bool react;
    if (def.ReactFrames == 0) {
        react = (def.AiType == kReactingAiType || def.AiType == AI_TYPE_SHARED_TARGET) && fallen;
    } else {
        // The timer saturates at 65535 and freezes while defeated. With ReactFrames 300, the enemy
        // reacts once 300 frames are counted, or sooner if its member falls.
        if (r.State != ENEMY_DEFEATED && r.ReactTimer < 65535)
            ++r.ReactTimer;
        react = r.ReactTimer >= def.ReactFrames || fallen;
    }
    // No retargeting while the whole party is down.
    if (react && TheCharacter != nullptr && !IsPartyDown())
        RetargetEnemy(*this, slot, member);
}

void CEnemyGroup::CountDownHolds(int slot)
{
    EnemyRecord& r = Records[slot];
    if (r.ActionHold > 0)
        --r.ActionHold;
    if (r.MoveHold > 0)
        --r.MoveHold;
    // Holds count down even while stopped or appearing; cooldowns freeze in those cases.
    if (r.Status.HasEffect(EFFECT_STOP) || r.State == ENEMY_APPEARING)
        return;
    // The conditional subtraction keeps the 16-bit counters from wrapping below zero.
    for (std::uint16_t& c : r.ActionCooldown)
        c -= c != 0 ? 1 : 0;
    for (std::uint16_t& c : r.MoveCooldown)
        c -= c != 0 ? 1 : 0;
    if (r.ActionCooldownAll > 0)
        --r.ActionCooldownAll;
    if (r.MoveCooldownAll > 0)
        --r.MoveCooldownAll;
}

// The dropped item's picture falls to its place and shows for 120 frames.
void CEnemyGroup::AdvanceDropPicture(int slot)
{
    constexpr int kShownFrames = 120;
    EnemyRecord& r = Records[slot];
    const std::uint32_t timer = GetBits(r.FlagsC, FLAGS_C_DROP_TIMER, 8) + 1;
    SetBits(r.FlagsC, FLAGS_C_DROP_TIMER, 8, timer);
    if (r.DropFall < r.DropFallLimit)
        r.DropFall = std::min(r.DropFallLimit, r.DropFall + static_cast<float>(timer) * 0.75f);
    if (timer >= kShownFrames)
        r.DropShown = false;
}

void CEnemyGroup::StepPose(int slot)
{
    constexpr std::uint32_t kPoseFrames = 16;
    EnemyRecord& r = Records[slot];
    if (r.State == ENEMY_DEFEATED || r.Status.HasEffect(EFFECT_STOP))
        return;
    // The 5-bit timer wraps at 16. For example, a stored 15 becomes 16, is stored as 0, and
    // KIND_WORD_POSE flips, giving one flip every 16 frames.
    const std::uint32_t timer = GetBits(r.FlagsB, FLAGS_B_POSE_TIMER, 5) + 1;
    SetBits(r.FlagsB, FLAGS_B_POSE_TIMER, 5, timer % kPoseFrames);
    if (timer >= kPoseFrames)
        r.KindWord ^= KIND_WORD_POSE;
}

void CEnemyGroup::ClampEnemyToFieldBounce(int slot, int axes)
{
    EnemyRecord& r = Records[slot];
    const float x = r.PosX;
    const float y = r.PosY;
    ClampEnemyToField(slot, axes);
    // The clamp moved the position only if the enemy crossed an edge, so only that axis's inertia
    // changes sign, making it bounce.
    if ((axes & 1) && r.PosY != y)
        r.InertiaY = -r.InertiaY;
    if ((axes & 2) && r.PosX != x)
        r.InertiaX = -r.InertiaX;
}

bool CEnemyGroup::IsRunningGroupedMove(int slot) const
{
    const EnemyRecord& r = Records[slot];
    return r.State == ENEMY_NORMAL && (r.FlagsA & FLAGS_A_MOVE_RUNNING) && MoveCount(slot) > 0 &&
           IsGroupedMoveType(RunningMove(slot).MoveType);
}

void CEnemyGroup::ClampEnemyToField(int slot, int axes)
{
    EnemyRecord& r = Records[slot];
    float x = r.PosX;
    float y = r.PosY;
    if (axes & 1) {
        // Box offsets are relative to PosX and PosY, so the whole outer box stays within the
        // field, whose far limits are one pixel inside FIELD_RIGHT and FIELD_BOTTOM. The top and
        // left tests come first and win when both apply.
        if (y < FIELD_TOP - r.OuterBox.top)
            y = FIELD_TOP - r.OuterBox.top;
        else if (y + r.OuterBox.bottom > FIELD_BOTTOM - 1.0f)
            y = FIELD_BOTTOM - 1.0f - r.OuterBox.bottom;
    }
    if (axes & 2) {
        if (x < FIELD_LEFT - r.OuterBox.left)
            x = FIELD_LEFT - r.OuterBox.left;
        else if (x + r.OuterBox.right > FIELD_RIGHT - 1.0f)
            x = FIELD_RIGHT - 1.0f - r.OuterBox.right;
    }
    SetEnemyPosition(slot, x, y);
}

// Returns 0 left, 1 top, 2 right, 3 bottom. Ties keep the earlier edge; for example, 10 from the
// left and 5 from the top gives 1 unless right or bottom is nearer.
int GetNearestFieldEdge(float x, float y)
{
    int edge = 0;
    float distance = x - FIELD_LEFT;
    if (distance > y - FIELD_TOP) {
        edge = 1;
        distance = y - FIELD_TOP;
    }
    if (distance > FIELD_RIGHT - x) {
        edge = 2;
        distance = FIELD_RIGHT - x;
    }
    if (distance > FIELD_BOTTOM - y)
        edge = 3;
    return edge;
}

int HpPercent(std::int32_t hp, std::int32_t maxHp)
{
    if (maxHp <= 0)
        return 0;
    // The 64-bit product keeps hp × 100 from overflowing. Division truncates toward zero, so 1 of
    // 3 gives 33, and negative hp gives a negative result.
    return static_cast<int>(static_cast<std::int64_t>(hp) * 100 / maxHp);
}
