// The free state and the leader's keys: the leader starts actions with its
// buttons; the others think for themselves.
#include "media/PlaySE.h"
#include "party/AttackCosts.h"
#include "party/BattleButtons.h"
#include "party/BattleOutcome.h"
#include "party/Character.h"
#include "party/MemberActions.h"
#include "party/MemberAttacks.h"
#include "party/MemberThinking.h"
#include "party/PartyBattle.h"
#include "party/ThirdMember.h"

namespace {

using AttackStart = bool (*)(int member, int level, int direction);

// Members 0 and 1 each go to their own handler, and any other number, not only 2, takes member 2's
// handler. The result says whether an action started, which HandleMemberFreeState uses to decide
// whether to skip walking.
bool RunMemberKeys(int member)
{
    switch (member) {
    case 0:
        return HandleMember0Keys();
    case 1:
        return HandleMember1Keys();
    default:
        return HandleMember2Keys();
    }
}

// The keys of member 0 or 1 as leader: button 0 the plain attack, 4 and 5
// (without 10) the skills.
bool HandleAttackKeys(int member, AttackStart start)
{
    BattleMember& record = TheCharacter->members[member];
    const int facing = record.FacingDirection();
    // The buttons are tested in order and only the first pushed one counts, so button 0 hides a
    // skill pushed on the same frame. A failed plain attack plays no refusal sound; only the
    // skills call RefuseSkill.
    if (Pushed(BUTTON_ATTACK)) {
        if (start(member, 0, facing))
            return true;
    } else if (Pushed(BUTTON_SKILL1) && !Held(BUTTON_SHIFT)) {
        if (start(member, 1, facing))
            return true;
        RefuseSkill(member, 1);
    } else if (Pushed(BUTTON_SKILL2) && !Held(BUTTON_SHIFT)) {
        if (start(member, 2, facing))
            return true;
        RefuseSkill(member, 2);
    }
    // Reached only when no action started: the held directions are stored for
    // ApplyMemberMoveInput, and returning false tells HandleMemberFreeState to walk this frame.
    record.moveBits = HeldDirections();
    return false;
}

} // namespace

// A skill refused for want of SP, or under skill seal or stop, says so; a
// refusal for want of ST is silent.
void RefuseSkill(int member, int level)
{
    const CCharacter& party = *TheCharacter;
    // The SP cost is looked up by member and level, so level 1 of member 0 reads
    // MemberAttackSpCost[0][1].
    if (party.sp[member] < MemberAttackSpCost[member][level] || party.HasEffect(member, EFFECT_SKILL_SEAL) ||
        party.HasEffect(member, EFFECT_STOP))
        PlaySoundEffect(SE_REFUSE);
}

void HandleMemberFreeState(int member)
{
    // While the member is stopped, short-circuit means the keys are never read and the member only
    // gets its movement step. Otherwise it moves only when no key or thinking started an action.
    if (TheCharacter->HasEffect(member, EFFECT_STOP) || !RunMemberKeys(member))
        ApplyMemberMoveInput(member);
}

bool HandleMember0Keys()
{
    // A member that is not the leader ignores the buttons and thinks for itself.
    if (TheCharacter->Leader() != 0)
        return RunMember0Auto();
    return HandleAttackKeys(0, StartMemberAttack);
}

bool HandleMember1Keys()
{
    // Passing false skips RunMemberAuto's immediate attack on a present target, so member 1 first
    // re-targets and approaches.
    if (TheCharacter->Leader() != 1)
        return RunMember1Auto(false);
    return HandleAttackKeys(1, StartMember1Attack);
}

bool StartPendingThirdMemberOrder()
{
    const CCharacter& party = *TheCharacter;
    // The order's id and kind are kept in two different party words. A kind other than magic or
    // attack starts nothing and returns false.
    const int id = static_cast<int>(PendingOrderId::Get(party.partyWordD));
    switch (PendingOrderKind::Get(party.partyWordC)) {
    case QUICK_SLOT_MAGIC:
        return StartMemberMagic(2, id, true, 0, 0, -1);
    case QUICK_SLOT_ATTACK:
        return StartThirdMemberAttack(id, false, false, 0);
    default:
        return false;
    }
}

bool HandleMember2Keys()
{
    CCharacter& party = *TheCharacter;
    // A queued opening order comes first. If it fails to run, the frame falls through to the
    // pending order, then the thinking, then the buttons.
    if (OpeningOrderKind::IsSet(party.partyWordE) && RunQueuedThirdMemberOrder())
        return true;
    // A pending order ends the frame whatever its result, so neither the thinking nor the buttons
    // run while one is set.
    if (PendingOrderKind::IsSet(party.partyWordC))
        return StartPendingThirdMemberOrder();
    if (party.Leader() != 2)
        return RunThirdMemberAuto();
    // Shift turns the attack button into the magic choice and disables strike and both skills.
    // Those then fall through to storing the held directions.
    const bool shift = Held(BUTTON_SHIFT);
    if (Pushed(BUTTON_ATTACK)) {
        if (shift ? ChooseThirdMemberMagic() : StartThirdMemberAttack(0, false, false, 0))
            return true;
    } else if (Pushed(BUTTON_STRIKE) && !shift) {
        if (StartMemberStrike(2))
            return true;
        // Unlike RefuseSkill, the strike's refusal sound ignores SP and also sounds under bind.
        if (party.HasEffect(2, EFFECT_SKILL_SEAL) || party.HasEffect(2, EFFECT_BIND) || party.HasEffect(2, EFFECT_STOP))
            PlaySoundEffect(SE_REFUSE);
    } else if (Pushed(BUTTON_SKILL1) && !shift) {
        if (StartThirdMemberAttack(1, false, false, 0))
            return true;
        RefuseSkill(2, 1);
    } else if (Pushed(BUTTON_SKILL2) && !shift) {
        if (StartThirdMemberAttack(2, false, false, 0))
            return true;
        RefuseSkill(2, 2);
    }
    party.members[2].moveBits = HeldDirections();
    return false;
}
