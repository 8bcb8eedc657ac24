// Whom a movement goes for and where it looks: the move-target rules, the
// aims at a member with the facing as their fallback, the front-quarter
// search and the turns of the facing.
#include <cmath>

#include "core/BattleAngles.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySteering.h"
#include "enemies/ShotMemberChoices.h"
#include "enemies/ShotHeadingRules.h"
#include "enemies/ShotPatternAngles.h"
#include "party/PartyServices.h"

namespace {

// The rule is the low four bits of a movement's `Param`. Rule 6 has no name but shares the
// fixed-member case below, and rules 11-15 fall to the default and give member 0.
enum MoveTargetRule {
    RULE_RANDOM = 0,
    RULE_RANDOM_KEPT = 1,
    RULE_NEAREST = 2,
    RULE_FARTHEST = 3,
    RULE_AI_KEPT = 4,
    RULE_MEMBER_0 = 5,
    RULE_MEMBER_2 = 7,
    RULE_MASK_KEPT = 8,
    RULE_FRONT = 9,
    RULE_AI_STORED = 10,
};

// Rules 1, 4 and 8 reuse their first pick: once FLAGS_C_MEMBER_KEPT is set, every later call
// returns the stored member instead of choosing again.
bool KeepsItsChoice(int rule)
{
    return rule == RULE_RANDOM_KEPT || rule == RULE_AI_KEPT || rule == RULE_MASK_KEPT;
}

void Keep(EnemyRecord& r, int member)
{
    SetBits(r.FlagsC, FLAGS_C_KEPT_MEMBER, 2, static_cast<std::uint32_t>(member));
    r.FlagsC |= FLAGS_C_MEMBER_KEPT;
}

// False with no party, with a member index outside the party, or when GetAngleToMember gives no
// angle; callers then use their own fallback heading.
bool HeadingToMember(const EnemyRecord& r, int member, float& heading)
{
    return TheCharacter != nullptr && member >= 0 && member < PARTY_MEMBER_COUNT &&
           GetAngleToMember(heading, member, r.CenterX, r.CenterY, true);
}

} // namespace

int CEnemyGroup::GetMoveTargetMember(int slot, int rule)
{
    EnemyRecord& r = Records[slot];
    // Only the low four bits count, so rule 18 behaves as rule 2.
    rule &= 15;
    if (TheCharacter == nullptr)
        return 0;
    // A kept member is returned as it stands, without the range check further down.
    if (KeepsItsChoice(rule) && (r.FlagsC & FLAGS_C_MEMBER_KEPT))
        return static_cast<int>(GetBits(r.FlagsC, FLAGS_C_KEPT_MEMBER, 2));
    int member = 0;
    switch (rule) {
    case RULE_RANDOM:
    case RULE_RANDOM_KEPT:
        member = PickRandomAliveMember();
        break;
    case RULE_NEAREST:
        member = FindNearestMember(r.CenterX, r.CenterY, -1);
        break;
    case RULE_FARTHEST:
        member = FindFarthestMember(r.CenterX, r.CenterY);
        break;
    case RULE_AI_KEPT:
    case RULE_AI_STORED:
        member = GetAiTarget(slot);
        break;
    case RULE_MEMBER_0:
    case RULE_MEMBER_0 + 1:
    case RULE_MEMBER_2:
        // Rules 5, 6 and 7 become 0, 1 and 2 for ResolveTargetMember.
        member = ResolveTargetMember(rule - RULE_MEMBER_0);
        break;
    case RULE_MASK_KEPT:
        member = PickMoveTarget(*this, slot);
        break;
    case RULE_FRONT:
        member = ChooseFrontTarget(*this, slot);
        break;
    default:
        break;
    }
    // Any out-of-range result, such as -1 from a failed pick, becomes member 0, so the caller
    // always gets an index it can use.
    if (member < 0 || member >= PARTY_MEMBER_COUNT)
        member = 0;
    if (KeepsItsChoice(rule))
        Keep(r, member);
    else if (rule == RULE_AI_STORED)
        SetBits(r.FlagsC, FLAGS_C_KEPT_MEMBER, 2, static_cast<std::uint32_t>(member));
    return member;
}

void CEnemyGroup::AimAtMember(int slot, int member)
{
    EnemyRecord& r = Records[slot];
    float heading = 0.0f;
    // With no angle to the member, the heading follows the current facing.
    r.Heading = HeadingToMember(r, member, heading) ? heading : GetDirectionAngle(FacingOf(r));
}

void CEnemyGroup::AimMoveAtTarget(int slot)
{
    // With no movement running, rule 0 applies: a random alive member.
    const int rule = MoveCount(slot) != 0 ? RunningMove(slot).Param : 0;
    AimAtMember(slot, GetMoveTargetMember(slot, rule));
}

bool CEnemyGroup::HeadingToMoveTarget(int slot, float& heading)
{
    // The same rule lookup as AimMoveAtTarget, but it reports the heading instead of storing it; a
    // keeping rule still records its pick here.
    const int rule = MoveCount(slot) != 0 ? RunningMove(slot).Param : 0;
    return HeadingToMember(Records[slot], GetMoveTargetMember(slot, rule), heading);
}

bool CEnemyGroup::FindFrontTarget(int slot, bool useAi, int& member)
{
    const EnemyRecord& r = Records[slot];
    if (TheCharacter == nullptr)
        return false;
    std::uint8_t marks[3] = {0, 0, 0};
    // No member in the facing's quarter means no front target, whichever chooser is asked.
    if (MarkMembersInFacing(marks, r.CenterX, r.CenterY, FacingOf(r)) == 0)
        return false;
    if (!useAi) {
        member = ChooseFrontTarget(*this, slot);
        return true;
    }
    // In AI mode the AI's target must be one of the members marked in front, or nothing is found.
    const int target = GetAiTarget(slot);
    if (target < 0 || target >= PARTY_MEMBER_COUNT || marks[target] == 0)
        return false;
    member = target;
    return true;
}

void CEnemyGroup::AimAtFrontTargetOrRandom(int slot)
{
    int member = 0;
    if (FindFrontTarget(slot, false, member))
        AimAtMember(slot, member);
    else
        Records[slot].Heading = RandomHeading();
}

void CEnemyGroup::AimAtFrontTargetOrFront90(int slot)
{
    int member = 0;
    if (FindFrontTarget(slot, false, member))
        AimAtMember(slot, member);
    else
        Records[slot].Heading = RandomHeadingInFront90(*this, slot);
}

// Bits 0-1 of `param`: 0 turns by one to three quarters at random, 1 turns
// clockwise, 2 and 3 anticlockwise.
void CEnemyGroup::TurnFacing(int slot, int param)
{
    EnemyRecord& r = Records[slot];
    int turn;
    switch (param & 3) {
    case 0:
        turn = 1 + GameRandom() * 3 / 32768;
        break;
    case 1:
        turn = 1;
        break;
    default:
        turn = 3;
        break;
    }
    // The facing wraps over four sides: facing 3 turned by 3 gives (3 + 3) & 3 = 2.
    SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>((FacingOf(r) + turn) & 3));
}
