/*
 * Chooses the party member an enemy's shot is aimed at. The rules look at which members stand in
 * the enemy's facing sector, whether the caster member is in the magic action, or the target masks
 * stored on the enemy's record. Each public chooser first checks TheCharacter and returns member 0
 * (or false) when it is null, before it reads the group. The front rules count the members that
 * MarkMembersInFacing marks and fall back to the nearest member.
 */
#include "enemies/ShotMemberChoices.h"

#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "party/PartyServices.h"

namespace {

constexpr int kCasterMember = THIRD_MEMBER; // the member that casts magic

int NearestMember(const EnemyRecord& r)
{
    // -1 is the third argument of FindNearestMember; ChooseFrontTarget passes a member index there
    // instead, to leave one member out of the search.
    return FindNearestMember(r.CenterX, r.CenterY, -1);
}

int PickFromMask(const std::uint8_t mask[PARTY_MEMBER_COUNT])
{
    int marked[PARTY_MEMBER_COUNT];
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (mask[m] != 0)
            marked[count++] = m;
    // Marked members are copied in index order, and GameRandom() * count / 32768 picks one of
    // them; for example, count 3 and a draw of 20000 give 60000 / 32768 = 1, the second marked
    // member. An empty mask falls back to any member still fighting.
    return count == 0 ? PickRandomAliveMember() : marked[GameRandom() * count / 32768];
}

} // namespace

bool IsMemberCasting(int member)
{
    // Only the action state is compared, so a knocked-out member still counts while that state is
    // magic.
    return TheCharacter != nullptr && TheCharacter->members[member].Action() == ACTION_MAGIC;
}

int ChooseFrontTarget(const CEnemyGroup& group, int slot)
{
    if (TheCharacter == nullptr)
        return 0;
    const EnemyRecord& r = group.Records[slot];
    // The marks start cleared because MarkMembersInFacing only sets entries; its return value is
    // the number it marked.
    std::uint8_t marks[PARTY_MEMBER_COUNT] = {0, 0, 0};
    const int inFront = MarkMembersInFacing(marks, r.CenterX, r.CenterY, FacingOf(r));
    if (inFront == 1) {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (marks[m] != 0)
                return m;
    }
    // With two members in front, the one unmarked member is left out of the search, so the nearer
    // of the two front members wins.
    if (inFront == 2) {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (marks[m] == 0)
                return FindNearestMember(r.CenterX, r.CenterY, m);
    }
    // No member in front, or all of them, gives the nearest member overall.
    return NearestMember(r);
}

int ChooseCasterOrNearest(const CEnemyGroup& group, int slot)
{
    if (TheCharacter == nullptr)
        return 0;
    return IsMemberCasting(kCasterMember) ? kCasterMember : NearestMember(group.Records[slot]);
}

bool IsCasterInFront(const CEnemyGroup& group, int slot)
{
    if (TheCharacter == nullptr)
        return false;
    const EnemyRecord& r = group.Records[slot];
    // Both tests must hold: the caster has to be casting and must also stand in the enemy's facing
    // sector.
    return IsMemberCasting(kCasterMember) && IsMemberInFacing(kCasterMember, r.CenterX, r.CenterY, FacingOf(r));
}

int ChooseFrontCasterOrNearest(const CEnemyGroup& group, int slot)
{
    if (TheCharacter == nullptr)
        return 0;
    return IsCasterInFront(group, slot) ? kCasterMember : NearestMember(group.Records[slot]);
}

int PickActionTarget(const CEnemyGroup& group, int slot)
{
    return TheCharacter == nullptr ? 0 : PickFromMask(group.Records[slot].ActionTargetMask);
}

int PickMoveTarget(const CEnemyGroup& group, int slot)
{
    return TheCharacter == nullptr ? 0 : PickFromMask(group.Records[slot].MoveTargetMask);
}
