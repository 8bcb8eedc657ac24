// The end of an action and the reset of the thinking that chose it.
#include "party/Character.h"
#include "party/MemberActions.h"
#include "party/ThirdMember.h"

namespace {

// Shared by EndMemberAction and ResetMemberThinking. It zeroes every move counter and clears the
// approach groups of both flag words, so the next approach starts without a pause, a retry stage
// or a slide direction left over.
void ClearThinking(BattleMember& record)
{
    for (auto& counter : record.moveCounters)
        counter = 0;
    record.flags &= ~kApproachFlagBits;
    record.flags2 &= ~kApproachFlag2Bits;
}

} // namespace

void EndMemberAction(int member)
{
    BattleMember& record = TheCharacter->members[member];
    ActionState::Set(record.state, ACTION_FREE);
    Walking::Clear(record.state);
    record.walkFrame = 0;
    ClearThinking(record);
}

void ResetMemberThinking(int member)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    ClearThinking(record);
    // Ready in the attack choice needs this bit set, so after a reset a member does not start an
    // attack by itself until the bit is set again.
    StFullSinceAction::Clear(record.flags2);
    // Only member 2 also carries party-wide thinking. Its think counter is set to 59, its plan
    // counter is cleared and every planned magic slot is emptied.
    if (member != 2)
        return;
    ThinkCounter::Set(party.partyWordB, 59);
    PlanCounter::Clear(party.partyWordB);
    for (auto& planned : party.plannedMagic)
        planned = NO_PLANNED_MAGIC;
}
