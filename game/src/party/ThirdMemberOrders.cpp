// The battle menu's orders to member 2: cast a magic, use a skill, or stop;
// an order member 2 cannot take now (knocked back, striking) waits for it.
#include "party/AttackCosts.h"
#include "party/BattleOutcome.h"
#include "party/Character.h"
#include "party/MemberActions.h"
#include "party/MemberAttacks.h"
#include "party/PartyBattle.h"
#include "party/PartyServices.h"
#include "party/ThirdMember.h"

namespace {

// The two magic ids for which IsOtherSupportTarget compares the running cast's target with the
// target of a new order.
constexpr int kSupportMagicA = 16;
constexpr int kSupportMagicB = 19;

int TargetOf(std::uint32_t target)
{
    // Maps an order's target to a member index, or to -1 for any value not below
    // PARTY_MEMBER_COUNT; a target equal to PARTY_MEMBER_COUNT, for example, becomes -1.
    return target >= PARTY_MEMBER_COUNT ? -1 : static_cast<int>(target);
}

bool StartOrderedMagic(std::uint32_t magic, std::uint32_t target)
{
    // Starts the magic for member 2 with its by-order flag set, zero for both enemy-aim arguments,
    // and the mapped member target.
    return StartMemberMagic(THIRD_MEMBER, static_cast<int>(magic), true, 0, 0, TargetOf(target));
}

// Interrupts member 2's current action before starting the new one. The signature matches both
// StartOrderedMagic and StartSkill, so either can be passed in.
bool InterruptAnd(bool (*start)(std::uint32_t, std::uint32_t), std::uint32_t a, std::uint32_t b)
{
    InterruptMemberAction(THIRD_MEMBER);
    return start(a, b);
}

// A skill ordered from the battle menu starts unkept, like one member 2 picks
// for itself: the menu's options may stop it, and at its end it takes effect
// only when its level is ready then (or the keep-actions option is on).
// Ordering the same level again while it runs keeps it (the keep-attack
// flag). A magic order, in contrast, starts with its by-order flag and is
// kept, as the magic the leader's keys give member 2 is.
bool StartSkill(std::uint32_t level, std::uint32_t)
{
    // The unnamed second parameter is there only so that StartSkill fits InterruptAnd.
    return StartThirdMemberAttack(static_cast<int>(level), false, false, 0);
}

void RefreshThird()
{
    // Called after a start through the switch, whether or not it was accepted, and after each
    // stop, so the sprite rect and the indicators follow member 2's new action.
    TheCharacter->SetMemberSpriteRect(THIRD_MEMBER);
    RebuildMemberIndicators();
}

// Member 2 acts for itself now (not led, not knocked out).
bool ActsForItself()
{
    // Each stop and replan function below returns early when this is false, so menu options never
    // stop a member the player leads or one that is knocked out.
    return TheCharacter->Leader() != THIRD_MEMBER && !TheCharacter->IsKnockedOut(THIRD_MEMBER);
}

void StopAttack()
{
    // Clearing the think counter makes RunThirdMemberAuto choose a new action on its next call,
    // since it chooses only at counter 0.
    EndMemberAction(THIRD_MEMBER);
    ThinkCounter::Clear(TheCharacter->partyWordB);
    RefreshThird();
}

void StopCast()
{
    // Unlike StopAttack, this leaves the think counter as it is.
    ResetMemberFlagsAndAction(THIRD_MEMBER);
    RefreshThird();
}

} // namespace

bool OrderThirdMemberMagic(std::uint32_t magic, std::uint32_t target)
{
    CCharacter& party = *TheCharacter;
    // An id out of range, or member 2 knocked out, magic-sealed or stopped, refuses the order
    // before member 2's action is looked at.
    if (magic >= MAGIC_COUNT || party.IsKnockedOut(THIRD_MEMBER) || party.HasEffect(THIRD_MEMBER, EFFECT_MAGIC_SEAL) ||
        party.HasEffect(THIRD_MEMBER, EFFECT_STOP))
        return false;
    const BattleMember& third = ThirdMemberRecord();
    bool accepted = false;
    switch (third.Action()) {
    case ACTION_FREE:
        accepted = StartOrderedMagic(magic, target);
        break;
    case ACTION_ATTACK:
        accepted = InterruptAnd(StartOrderedMagic, magic, target);
        break;
    case ACTION_MAGIC:
        // Ordering the same magic keeps the running cast by setting KeepMagic, which
        // ReplanThirdMember and StopThirdMemberMagicIf respect. A different magic restarts the
        // cast, and so does a support magic that is aimed elsewhere.
        if (MagicIdField::Get(third.state) != magic || IsOtherSupportTarget(target)) {
            accepted = InterruptAnd(StartOrderedMagic, magic, target);
        } else {
            KeepMagic::Set(party.partyWordC, 1);
            // Returns without RefreshThird, because the action has not changed.
            return true;
        }
        break;
    case ACTION_HIT_STUN:
    case ACTION_STRIKE:
        // While member 2 is knocked back or striking, the order is stored and reported as taken.
        // RunPendingThirdMemberOrder starts it later.
        DeferThirdMemberOrder(true, magic, target);
        return true;
    default:
        // Any other action refuses the order without a refresh.
        return false;
    }
    RefreshThird();
    return accepted;
}

std::uint8_t OrderThirdMemberSkill(std::uint32_t level)
{
    CCharacter& party = *TheCharacter;
    if (level >= ATTACK_LEVEL_COUNT || party.IsKnockedOut(THIRD_MEMBER) ||
        party.HasEffect(THIRD_MEMBER, EFFECT_SKILL_SEAL) || party.HasEffect(THIRD_MEMBER, EFFECT_STOP) ||
        party.sp[THIRD_MEMBER] < MemberAttackSpCost[THIRD_MEMBER][level])
        return 0;
    const BattleMember& third = ThirdMemberRecord();
    bool accepted = false;
    switch (third.Action()) {
    case ACTION_FREE:
        accepted = StartSkill(level, 0);
        break;
    case ACTION_ATTACK:
        // The same level already running is kept, not restarted, and KeepAttack makes
        // StopThirdMemberState1 and StopThirdMemberSkillIfUnready leave it alone.
        if (AttackLevel::Get(third.state) == level) {
            KeepAttack::Set(party.partyWordC, 1);
            return 1;
        }
        accepted = InterruptAnd(StartSkill, level, 0);
        break;
    case ACTION_MAGIC:
        accepted = InterruptAnd(StartSkill, level, 0);
        break;
    case ACTION_HIT_STUN:
    case ACTION_STRIKE:
        DeferThirdMemberOrder(false, level, 0);
        return 1;
    default:
        return 0;
    }
    RefreshThird();
    return accepted ? 1 : 0;
}

void DeferThirdMemberOrder(bool magic, std::uint32_t id, std::uint32_t target)
{
    CCharacter& party = *TheCharacter;
    // partyWordD holds a single order, so a second deferral made before the first has run
    // overwrites it.
    DeferredOrderPending::Set(party.partyWordD, 1);
    DeferredOrderIsMagic::Set(party.partyWordD, magic ? 1u : 0u);
    PendingOrderId::Set(party.partyWordD, id);
    DeferredOrderTarget::Set(party.partyWordD, target);
}

bool RunPendingThirdMemberOrder()
{
    CCharacter& party = *TheCharacter;
    if (!DeferredOrderPending::IsSet(party.partyWordD))
        return false;
    // The pending bit is cleared before the start. An order that fails to start is therefore
    // dropped, not retried.
    DeferredOrderPending::Clear(party.partyWordD);
    const std::uint32_t id = PendingOrderId::Get(party.partyWordD);
    if (DeferredOrderIsMagic::IsSet(party.partyWordD))
        return StartOrderedMagic(id, DeferredOrderTarget::Get(party.partyWordD));
    return StartSkill(id, 0);
}

bool RunQueuedThirdMemberOrder()
{
    CCharacter& party = *TheCharacter;
    // Reads and clears the opening order on every call, even when its kind is 0. Kind 1 starts a
    // magic with no target, and any other non-zero kind starts a skill.
    const std::uint32_t kind = OpeningOrderKind::Get(party.partyWordE);
    const std::uint32_t id = OpeningOrderId::Get(party.partyWordE);
    OpeningOrderKind::Clear(party.partyWordE);
    OpeningOrderId::Clear(party.partyWordE);
    if (kind == 0)
        return false;
    return kind == 1 ? StartOrderedMagic(id, ORDER_NO_TARGET) : StartSkill(id, 0);
}

bool IsOtherSupportTarget(std::uint32_t target)
{
    const BattleMember& third = ThirdMemberRecord();
    const std::uint32_t magic = MagicIdField::Get(third.state);
    // For example, if member 2 casts magic 16 at stored target 0, an order with target 1 gives
    // true.
    return third.Action() == ACTION_MAGIC && (magic == kSupportMagicA || magic == kSupportMagicB) &&
           MagicTarget::Get(third.state) != target;
}

void ReplanThirdMember()
{
    CCharacter& party = *TheCharacter;
    if (!ActsForItself())
        return;
    // The plan counter is cleared around RefreshMagicPlan and set to 1 after it.
    PlanCounter::Clear(party.partyWordB);
    RefreshMagicPlan();
    PlanCounter::Set(party.partyWordB, 1);
    const BattleMember& third = ThirdMemberRecord();
    // The modulo keeps the index into autoMagicAllowed below MAGIC_COUNT. An unkept cast whose
    // magic the auto options no longer allow is stopped.
    if (third.Action() == ACTION_MAGIC && party.autoMagicAllowed[MagicIdField::Get(third.state) % MAGIC_COUNT] == 0 &&
        !KeepMagic::IsSet(party.partyWordC))
        StopCast();
}

void StopThirdMemberState1()
{
    CCharacter& party = *TheCharacter;
    const BattleMember& third = ThirdMemberRecord();
    if (!ActsForItself() || third.Action() != ACTION_ATTACK || KeepAttack::IsSet(party.partyWordC))
        return;
    // An unkept attack stops when its level's option for member 2 is off; the modulo keeps the
    // level within the options row.
    if (party.memberOptions[THIRD_MEMBER][AttackLevel::Get(third.state) % ATTACK_LEVEL_COUNT] == 0)
        StopAttack();
}

void StopThirdMemberMagicIf(std::uint32_t id)
{
    const BattleMember& third = ThirdMemberRecord();
    // An unkept cast of `id` keeps running while IsSupportMagicNeeded still asks for it.
    if (!ActsForItself() || third.Action() != ACTION_MAGIC || MagicIdField::Get(third.state) != id ||
        KeepMagic::IsSet(TheCharacter->partyWordC) || IsSupportMagicNeeded(static_cast<int>(id), false))
        return;
    StopCast();
}

void StopThirdMemberSkillIfUnready()
{
    const BattleMember& third = ThirdMemberRecord();
    // Only a level-1 attack is stopped here, and only once it is no longer ready; other levels
    // keep running.
    if (!ActsForItself() || third.Action() != ACTION_ATTACK || AttackLevel::Get(third.state) != 1 ||
        KeepAttack::IsSet(TheCharacter->partyWordC) || IsThirdMemberAttackReady(1))
        return;
    StopAttack();
}
