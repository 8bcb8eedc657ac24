// Members 0 and 1 on their own: each frame they back away from a crowd, then
// re-choose a target once a second, walk to their stand-off point beside it
// once their ST is full, and act when the look-ahead allows.
#include <cmath>

#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/EnemyServices.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MemberApproach.h"
#include "party/MemberThinking.h"
#include "party/MemberThinkingTable.h"
#include "party/PartyServices.h"

namespace {

int TargetOf(const BattleMember& record)
{
    // The enemy slot the member aims at, kept in its flags.
    return static_cast<int>(TargetEnemy::Get(record.flags));
}

bool KeepsTarget(const BattleMember& record)
{
    const EnemyRecord* target = PresentEnemy(TargetOf(record));
    // A target is kept only while all of these hold: it was chosen, it is still present, it has
    // moved less than MEMBER_TARGET_DRIFT on each axis from where it stood when chosen, and it has
    // cost fewer than MEMBER_RETRY_DROP approach retries.
    return TargetChosen::IsSet(record.flags) && target != nullptr &&
           std::fabs(target->PosX - record.targetX) < MEMBER_TARGET_DRIFT &&
           std::fabs(target->PosY - record.targetY) < MEMBER_TARGET_DRIFT &&
           ApproachRetry::Get(record.flags2) < MEMBER_RETRY_DROP;
}

int PickTarget(int member, const BattleMember& record)
{
    const int current = TargetOf(record);
    // After too many retries the current target is passed as the one to avoid; otherwise -1 avoids
    // none.
    const int avoided = ApproachRetry::Get(record.flags2) >= MEMBER_RETRY_DROP ? current : -1;
    // Member 1 uses SelectAutoTargetEnemy on a coin toss, and only while none of its straight
    // shots is alive. Every other case takes the nearest enemy.
    if (member == 1 && GameRandom() < RANDOM_HALF && !TheCharaShot->AnyStraightShotAlive())
        return SelectAutoTargetEnemy(member, record.centerX, record.centerY, current, avoided, false);
    return FindNearestEnemy(member, record.centerX, record.centerY, avoided, false);
}

// Member 0 (1) acts once its ST is full again and at least this high.
int ActionSt(int member)
{
    return member == 0 ? MEMBER0_AUTO_ST : MEMBER1_AUTO_ST;
}

bool ReadyToAct(int member)
{
    const CCharacter& party = *TheCharacter;
    // Both conditions are needed: a member at 15 ST whose gauge has not refilled since its last
    // action still waits.
    return StFullSinceAction::IsSet(party.members[member].flags2) && party.st[member] >= ActionSt(member);
}

bool RunMemberAuto(int member, bool mayFireAtOnce)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    // Marked before any early return, so the flag is set on the frame the gauge tops out, even
    // while member 1 holds fire.
    if (party.st[member] == party.maxSt[member])
        StFullSinceAction::Set(record.flags2, 1);
    if (member == 1 && Member1HoldsFire::IsSet(party.partyWordE))
        return false;
    // The crowding check can end the frame: 1 returns false so the caller walks by input, and 2
    // returns true as if an action started.
    switch (CheckMemberCrowding(member)) {
    case 1:
        return false;
    case 2:
        return true;
    default:
        break;
    }
    // With mayFireAtOnce, member 1 may attack its present target before re-targeting or
    // approaching.
    if (member == 1 && mayFireAtOnce && PresentEnemy(TargetOf(record)) != nullptr && ReadyToAct(1) &&
        ChooseMember1Attack())
        return true;
    TickMemberRetarget(member);
    float tx = 0.0f, ty = 0.0f;
    // Approaching needs a known centre, a present target and readiness. The attack choice's result
    // is returned after the approach step has already been taken.
    if (GetEnemyCentre(TargetOf(record), tx, ty) && PresentEnemy(TargetOf(record)) != nullptr && ReadyToAct(member)) {
        StepMemberApproach(member, record.centerX, record.centerY, tx, ty);
        StopAtFieldEdge(member);
        FaceMovementSide(member);
        return member == 0 ? ChooseMember0Attack() : ChooseMember1Attack();
    }
    // Otherwise the member only takes a push step, and false lets the caller apply its movement.
    TakeMemberPushStep(member);
    return false;
}

} // namespace

bool RunMember0Auto()
{
    return RunMemberAuto(0, false);
}

bool RunMember1Auto(bool mayFireAtOnce)
{
    return RunMemberAuto(1, mayFireAtOnce);
}

void TickMemberRetarget(int member)
{
    std::uint8_t& timer = TheCharacter->members[member].moveCounters[MOVE_COUNTER_RETARGET];
    // The target is re-chosen when the timer reads 0; the timer then counts to 59 and wraps, so
    // this happens once every 60 calls.
    if (timer == 0)
        ChooseMemberTarget(member);
    if (++timer >= MEMBER_RETARGET_PERIOD)
        timer = 0;
}

void ChooseMemberTarget(int member)
{
    BattleMember& record = TheCharacter->members[member];
    // Member 1 refreshes its knockback estimate even when the target is kept.
    if (KeepsTarget(record)) {
        if (member == 1)
            EstimateTargetKnockback();
        return;
    }
    const int slot = PickTarget(member, record);
    // The slot is stored even when no enemy is present there. TargetChosen is then left unset, so
    // the next choice does not keep it.
    TargetEnemy::Set(record.flags, static_cast<std::uint32_t>(slot));
    const EnemyRecord* target = PresentEnemy(slot);
    if (target == nullptr)
        return;
    // KeepsTarget measures drift against the position saved here.
    record.targetX = target->PosX;
    record.targetY = target->PosY;
    const float dx = std::fabs(target->CenterX - record.centerX);
    const float dy = std::fabs(target->CenterY - record.centerY);
    // The approach axis is passed as horizontal when the target is farther away on x than on y.
    SetApproachAxis(member, dy < dx, record.centerX, record.centerY, target->CenterX, target->CenterY);
    if (member != 2)
        SetStandOffMargins(member, slot);
    if (member == 1)
        EstimateTargetKnockback();
    TargetChosen::Set(record.flags, 1);
    // A new target starts with no retries.
    ClearApproachRetry(member);
}
