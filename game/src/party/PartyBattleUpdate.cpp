// One frame of the action phase for the party: input, timers, each member's
// action and movement with the field's edges.
#include "battle/BattleServices.h"
#include "core/SceneTrace.h"
#include "enemies/EnemyServices.h"
#include "media/PlaySE.h"
#include "party/BattleButtons.h"
#include "party/Character.h"
#include "party/HitCombo.h"
#include "party/Leader.h"
#include "party/MemberActions.h"
#include "party/MemberAttacks.h"
#include "party/MemberStRegen.h"
#include "party/PartyBattle.h"
#include "party/PartyServices.h"
#include "party/StatusEffects.h"
#include "party/ThirdMember.h"
#include "record/UseRuleTables.h"

namespace {

// PlanCounter wraps at 300, so RefreshMagicPlan runs when the counter is 0, then once every 300
// frames after that: 0, 1, …, 299, back to 0.
constexpr int kPlanPeriod = 300;
// Both the item-ready flash and a member's gauge-event flash end when their counter reaches 48.
constexpr int kFlashFrames = 48;
// With this ability bit, member 0 may still push out of enemies while a field shot is active.
constexpr int kAbilityPushInShotField = 14;

// Step 4: the quick commands of buttons 4-9.
void RunQuickCommands(CCharacter& party)
{
    // Every pushed quick button is handled in the same frame, in button order.
    for (int button = BUTTON_QUICK_FIRST; button < BUTTON_QUICK_FIRST + QUICK_SLOTS_PER_PAGE; ++button) {
        if (!Pushed(button))
            continue;
        const QuickSlot& slot = QuickSlotOfButton(button);
        // Read afresh for each button, so a change made by an earlier button in this loop is seen;
        // UpdatePartyBattle clears the flag at the start of every frame.
        const bool orderPending = PendingOrderKind::IsSet(party.partyWordC);
        if (slot.kind == QUICK_SLOT_MAGIC && !orderPending)
            QueueThirdMemberMagic(slot.id);
        else if (slot.kind == QUICK_SLOT_ITEM && !ItemCooldownRunning::IsSet(party.partyWordB)) {
            // Items are gated by the item cooldown rather than by a pending order; a refused use
            // plays SE_REFUSE.
            if (!UseBattleItem(slot.id, party.Leader(), true))
                PlaySoundEffect(SE_REFUSE);
        } else if (slot.kind == QUICK_SLOT_ATTACK && !orderPending)
            QueueThirdMemberAttack(slot.id);
    }
}

// Steps 6 to 10: the party's timers.
void TickPartyCounters(CCharacter& party)
{
    TickItemCooldown();
    // With member 2 as leader the plan is neither refreshed nor counted, so the counter holds its
    // value until the leader changes.
    if (party.Leader() != 2) {
        if (PlanCounter::Get(party.partyWordB) == 0)
            RefreshMagicPlan();
        PlanCounter::Set(party.partyWordB, (PlanCounter::Get(party.partyWordB) + 1) % kPlanPeriod);
    }
    for (int k = 0; k < STOCK_COUNT; ++k) {
        // The speed is a 3-bit index into the periods.
        const int speed = party.stockRegenSpeed[k] & 7;
        // Speed 0 means the stock does not regenerate; speeds 1–7 pick a period from
        // ChargeDivisorTable.
        if (speed == 0)
            continue;
        // With speed 3 the frame counter climbs to ChargeDivisorTable[3], then restarts at 0 and
        // adds one to stock k.
        if (++party.stockRegenFrame[k] >= ChargeDivisorTable[speed]) {
            party.stockRegenFrame[k] = 0;
            SetPartyStock(k, 1, false);
        }
    }
    if (FramesSinceHit::Get(party.partyWordA) < HIT_COMBO_SHOWN_FRAMES)
        TickHitCombo();
    AdvanceLeaderMarker();
    if (ItemReadyShown::IsSet(party.partyWordC)) {
        // Counts the frames the item-ready flash has shown; at kFlashFrames the flash is switched
        // off.
        ItemReadyCounter::Set(party.partyWordC, ItemReadyCounter::Get(party.partyWordC) + 1);
        if (ItemReadyCounter::Get(party.partyWordC) >= kFlashFrames)
            ItemReadyShown::Clear(party.partyWordC);
    }
}

bool PullActive()
{
    return TheEnemyGroup != nullptr && TheEnemyGroup->pullFlag != 0;
}

// Sub-steps 1 to 6: what every member does before its action.
void PrepareMember(CCharacter& party, int m)
{
    BattleMember& record = party.members[m];
    // fieldShotActive is set to 1 only when TheEnemyGroup exists, so the group is present whenever
    // this call is reached.
    if (party.fieldShotActive != 0)
        TheEnemyGroup->UpdateCharacterShotState(m);
    if (PullActive())
        TheEnemyGroup->ApplyEnemyPullToMember(m);
    // Velocities start each frame at zero so the action handlers and the drift and pull build this
    // frame's motion afresh; the previous place is saved before anything moves.
    record.velX = record.velY = 0.0f;
    record.prevX = record.x;
    record.prevY = record.y;
    record.moveBits = 0;
    FacingSetThisFrame::Clear(record.flags);
    if (JustRevived::IsSet(record.state))
        ClearRevivedFlagIfFree(m);
    if (record.invincibleFrames != 0) {
        // A cursed member loses two frames of invincibility at a time, but only while at least 2
        // remain, so the count never goes below 0: 3 → 1 → 0.
        record.invincibleFrames -= record.HasEffect(EFFECT_CURSE) && record.invincibleFrames >= 2 ? 2 : 1;
        if (record.invincibleFrames < 1)
            Invincible::Clear(record.state);
    }
    if (GaugeEvent::IsSet(record.flags)) {
        FlashCounter::Set(record.flags, FlashCounter::Get(record.flags) + 1);
        if (FlashCounter::Get(record.flags) >= kFlashFrames)
            GaugeEvent::Clear(record.flags);
    }
    // A stopped or downed member neither regenerates SP nor advances its frame, because the
    // increment sits after those tests; at the period the frame restarts and 1 SP is added only
    // below the maximum.
    if (!record.HasEffect(EFFECT_STOP) && !record.IsDown() && ++record.spRegenFrame >= record.spRegenPeriod) {
        record.spRegenFrame = 0;
        if (party.sp[m] < party.maxSp[m])
            SetMemberMP(m, 1, false);
    }
    // ST regenerates before the action: the frame an action ends still counts as acting.
    TickMemberStRegen(m);
}

// Sub-steps 8 and 9.
void TickMemberEffects(BattleMember& record, int m)
{
    // With no effect bits, poison, slip and the status ticks are all skipped; the mark timers
    // below are still checked.
    if (record.effectBits != 0) {
        if (record.HasEffect(EFFECT_POISON))
            TickPoisonDamage(m);
        // Slip eases the member's velocity unless bind or stop holds it.
        if (record.HasEffect(EFFECT_SLIP) && !record.HasEffect(EFFECT_BIND) && !record.HasEffect(EFFECT_STOP))
            EaseMemberVector(record, record.velX, record.velY);
        TickStatusEffects(record, 0, true);
    }
    if (MarkCount::IsSet(record.effectState))
        TickEffectTimers(record);
}

// Member 0 may push itself free of enemies only while it walks unhindered.
bool MayPushOut(const CCharacter& party, int m)
{
    const BattleMember& record = party.members[m];
    // A member counts as pulled only while a pull is active and its own pull vector is non-zero.
    const bool pulled = PullActive() && (record.pullX != 0.0f || record.pullY != 0.0f);
    // Only member 0 qualifies, and only while free, not slowed, bound, slipping, stopped or
    // pulled; a field shot also blocks it unless the ability bit is set.
    return m == 0 && record.Action() == ACTION_FREE && !record.HasEffect(EFFECT_SLOW) &&
           !record.HasEffect(EFFECT_BIND) && !record.HasEffect(EFFECT_SLIP) && !record.HasEffect(EFFECT_STOP) &&
           (party.fieldShotActive == 0 || ((party.abilityBits[0] >> kAbilityPushInShotField) & 1u)) && !pulled;
}

// One axis of a member's movement: its place and velocity, the setter of the
// place, the facings a step looks (forward and back), and the field's edges.
struct MoveAxis {
    float BattleMember::*place;
    float BattleMember::*velocity;
    void (CCharacter::*setPlace)(int member, float value);
    int forward;
    int backward;
    // The clamps MoveAlongAxis applies after the step, whether or not the member moved.
    float lowest;
    float highest;
};
// A positive velY runs the touch test looking down, a negative one up; the horizontal axis
// likewise looks right or left.
constexpr MoveAxis kVertical{&BattleMember::y, &BattleMember::velY, &CCharacter::SetMemberPosY, FACING_DOWN, FACING_UP,
                             MEMBER_MIN_Y,     MEMBER_MAX_Y};
constexpr MoveAxis kHorizontal{&BattleMember::x, &BattleMember::velX, &CCharacter::SetMemberPosX,
                               FACING_RIGHT,     FACING_LEFT,         MEMBER_MIN_X,
                               MEMBER_MAX_X};

// The step along the axis with its touch test, then the field's edges.
void MoveAlongAxis(CCharacter& party, int m, const MoveAxis& axis, bool pushOut)
{
    BattleMember& record = party.members[m];
    // A zero velocity skips both the step and the touch test, but the edge clamps below still run.
    if (record.*axis.velocity != 0.0f) {
        (party.*axis.setPlace)(m, record.*axis.place + record.*axis.velocity);
        TheBattleTouch->TestMemberTouch(m, record.*axis.velocity >= 0.0f ? axis.forward : axis.backward, pushOut);
    }
    // Clamps whatever place the step and the touch test leave, so the member ends the frame inside
    // the field's edges.
    if (record.*axis.place < axis.lowest)
        (party.*axis.setPlace)(m, axis.lowest);
    if (record.*axis.place > axis.highest)
        (party.*axis.setPlace)(m, axis.highest);
}

// Sub-steps 10 to 13: the frame's movement, one axis at a time, then the edges.
void MoveMember(CCharacter& party, int m)
{
    BattleMember& record = party.members[m];
    // Drift is added only while a field shot is active, on top of the velocity the action set.
    if (party.fieldShotActive != 0) {
        record.velX += record.driftX;
        record.velY += record.driftY;
    }
    if (PullActive() && (record.pullX != 0.0f || record.pullY != 0.0f)) {
        record.velX += record.pullX;
        record.velY += record.pullY;
    }
    const bool pushOut = MayPushOut(party, m);
    // Vertical comes first, so the horizontal step and its touch test start from the already moved
    // y.
    MoveAlongAxis(party, m, kVertical, pushOut);
    MoveAlongAxis(party, m, kHorizontal, pushOut);
}

void UpdateMember(CCharacter& party, int m)
{
    BattleMember& record = party.members[m];
    PrepareMember(party, m);
    // The action runs after PrepareMember has zeroed the velocities, so the velocity it sets is
    // the one MoveMember uses.
    RunMemberAction(m);
    // A knocked-out member only counts its marks down.
    if (record.Action() == ACTION_KNOCKED_OUT) {
        if (MarkCount::IsSet(record.effectState))
            TickEffectTimers(record);
        return;
    }
    TickMemberEffects(record, m);
    MoveMember(party, m);
    // The rect is set after the move, so the sprite matches this frame's place.
    party.SetMemberSpriteRect(m);
}

} // namespace

void RunMemberAction(int m)
{
    // Any other action, knocked out included, does nothing here.
    switch (TheCharacter->members[m].Action()) {
    case ACTION_FREE:
        HandleMemberFreeState(m);
        break;
    case ACTION_ATTACK:
        HandleMemberAttackState(m);
        break;
    case ACTION_MAGIC:
        UpdateMemberMagicState(m);
        break;
    case ACTION_HIT_STUN:
        UpdateMemberKnockback(m);
        break;
    case ACTION_STRIKE:
        UpdateMemberStrike(m);
        break;
    default:
        break;
    }
}

bool UpdatePartyBattle()
{
    SceneTrace::Note("UpdatePartyBattle");
    CCharacter& party = *TheCharacter;
    PendingOrderKind::Clear(party.partyWordC);
    ReadBattlePushMask();
    // Opening the menu ends the frame here: no timers tick and no member updates, and the caller
    // gets false.
    if (Pushed(BUTTON_MENU)) {
        TheBattleMenu->EnterBattleMenuState(0);
        return false;
    }
    if (Pushed(BUTTON_LEADER)) {
        // The old leader's thinking is reset before the leader changes.
        ResetMemberThinking(party.Leader());
        ChangeLeader(0, false);
    }
    RunQuickCommands(party);
    if (Pushed(BUTTON_STRIKE) && Held(BUTTON_SHIFT))
        SetPartyFlag30Ex(0, true, false, true);
    TickPartyCounters(party);
    // Recomputed before the members update, so PrepareMember and MoveMember see this frame's
    // value.
    party.fieldShotActive = TheEnemyGroup != nullptr && TheEnemyGroup->HasActiveSubShot() ? 1 : 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        UpdateMember(party, m);
    // After the first frame SetupPartyForBattle ran for, the flag stays clear.
    Member1HoldsFire::Clear(party.partyWordE);
    return true;
}
