/*
 * Answers the enemies' questions about where the party stands: the nearest, farthest or a random
 * member up, the heading between a point P and a member's centre, and which members fall inside a
 * heading region or a radius around P. HeadingTo turns a centre offset into a heading in [-pi,
 * pi), a region is up to three half-open heading intervals tested by Inside, and Mark writes one
 * 0/1 entry per member and returns their count. Per-direction tables pick a region by facing 0-3.
 * A query that must name a member and finds none names the one recorded in LastKnockedOut.
 */
#include "party/PartyQueries.h"

#include "core/BattleAngles.h"
#include "core/Random.h"
#include "party/Character.h"
#include "party/PartyServices.h"

namespace {

constexpr int kNone = -1;
constexpr float kQuarter = BATTLE_PI / 4.0f;
constexpr float kHalfTurn = BATTLE_PI / 2.0f;
constexpr float kThreeQuarters = 3.0f * BATTLE_PI / 4.0f;
// Beyond every heading, for intervals open at one end.
constexpr float kBeyond = 4.0f;

// A region of headings seen from P: up to three intervals [low, high).
struct Interval {
    float low, high;
};
struct Region {
    int count;
    Interval parts[3];
};

// Up lies around a heading of ±pi, so it takes two intervals, [3pi/4, pi) and [-pi, -3pi/4). The
// second one holds the -pi that HeadingTo folds pi into.
constexpr Region kUpward = {2, {{kThreeQuarters, kBeyond}, {-kBeyond, -kThreeQuarters}}};
constexpr Region kAboveOrBelow = {3, {{kThreeQuarters, kBeyond}, {-kBeyond, -kThreeQuarters}, {-kQuarter, kQuarter}}};
constexpr Region kLeftOrRight = {2, {{-kThreeQuarters, -kQuarter}, {kQuarter, kThreeQuarters}}};

// By direction 0 left, 1 up, 2 right, 3 down.
constexpr Region kFacing[4] = {
    {1, {{-kThreeQuarters, -kQuarter}}}, kUpward, {1, {{kQuarter, kThreeQuarters}}}, {1, {{-kQuarter, kQuarter}}}};
// Each entry is the quarter opposite its facing: facing left (0) looks back into the right quarter
// [pi/4, 3pi/4), and facing down (3) looks into the up quarter.
constexpr Region kQuarterBehind[4] = {
    {1, {{kQuarter, kThreeQuarters}}}, {1, {{-kQuarter, kQuarter}}}, {1, {{-kThreeQuarters, -kQuarter}}}, kUpward};
// Each half contains the facing's own quarter. Facing up takes every heading whose magnitude is at
// least pi/2.
constexpr Region kHalfInFront[4] = {{1, {{-BATTLE_PI, 0.0f}}},
                                    {2, {{kHalfTurn, kBeyond}, {-kBeyond, -kHalfTurn}}},
                                    {1, {{0.0f, BATTLE_PI}}},
                                    {1, {{-kHalfTurn, kHalfTurn}}}};
constexpr Region kHalfBehind[4] = {{1, {{0.0f, BATTLE_PI}}},
                                   {1, {{-kHalfTurn, kHalfTurn}}},
                                   {1, {{-BATTLE_PI, 0.0f}}},
                                   {2, {{kHalfTurn, kBeyond}, {-kBeyond, -kHalfTurn}}}};
// Facing left or right, the side quarters are above and below. Facing up or down, they are left
// and right.
constexpr Region kSideQuarters[4] = {kAboveOrBelow, kLeftOrRight, kAboveOrBelow, kLeftOrRight};

// When no member qualifies, the member last knocked out, kept in partyWordB, is named.
int Fallback()
{
    return static_cast<int>(LastKnockedOut::Get(TheParty().partyWordB));
}

int OrFallback(int member)
{
    return member == kNone ? Fallback() : member;
}

// The heading from P to the member's centre, in [-pi, pi); false when the centre is P.
bool HeadingTo(int member, float px, float py, float& angle)
{
    const BattleMember& r = TheParty().members[member];
    const float dx = r.centerX - px;
    const float dy = r.centerY - py;
    angle = 0.0f;
    if (dx == 0.0f && dy == 0.0f)
        return false;
    angle = AngleFromDelta(dx, dy);
    // A heading of pi is folded to -pi, so every heading lies in [-pi, pi) as the intervals
    // expect.
    if (angle >= BATTLE_PI)
        angle = -BATTLE_PI;
    return true;
}

bool Inside(const Region& region, float angle)
{
    // Intervals are half-open. A heading of exactly pi/4 counts as right, not down, and exactly
    // -3pi/4 counts as left, not up.
    for (int i = 0; i < region.count; ++i)
        if (angle >= region.parts[i].low && angle < region.parts[i].high)
            return true;
    return false;
}

bool InRegion(int member, float px, float py, const Region& region)
{
    float angle = 0.0f;
    // Knocked-out members and a member centred exactly on P are never inside a region.
    return IsMemberUp(member) && HeadingTo(member, px, py, angle) && Inside(region, angle);
}

int Mark(std::uint8_t marks[3], float px, float py, const Region& region)
{
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        marks[m] = InRegion(m, px, py, region) ? 1 : 0;
        count += marks[m];
    }
    return count;
}

bool ValidDirection(int direction)
{
    return direction >= 0 && direction < 4;
}

int MarkByDirection(std::uint8_t marks[3], float px, float py, int direction, const Region (&regions)[4])
{
    if (!ValidDirection(direction)) {
        // A direction outside 0-3 marks nobody and counts 0.
        marks[0] = marks[1] = marks[2] = 0;
        return 0;
    }
    return Mark(marks, px, py, regions[direction]);
}

// The nearest member up that `accept` takes, strictly below the bound; none is -1.
template <typename Accept> int Nearest(double& distance, float px, float py, Accept accept)
{
    // Only a distance strictly below the current best wins. Ties therefore keep the lower index,
    // and with none found the distance stays at MEMBER_SEARCH_BOUND.
    distance = MEMBER_SEARCH_BOUND;
    int nearest = kNone;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        if (!IsMemberUp(m) || !accept(m))
            continue;
        const double d = DistanceSqToMember(m, px, py);
        if (d < distance) {
            distance = d;
            nearest = m;
        }
    }
    return nearest;
}

} // namespace

int PickRandomAliveMember()
{
    int alive[PARTY_MEMBER_COUNT];
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (IsMemberUp(m))
            alive[count++] = m;
    // When GameRandom returns less than 32768, this gives an index from 0 to count-1. For example,
    // 20000 with two members up gives 40000 / 32768 = 1, the second member.
    return count == 0 ? Fallback() : alive[GameRandom() * count / 32768];
}

bool GetAngleToMember(float& angle, int member, float px, float py, bool checkDown)
{
    angle = 0.0f;
    if (checkDown && !IsMemberUp(member))
        return false;
    return HeadingTo(member, px, py, angle);
}

float AngleToMember(int member, float px, float py)
{
    const BattleMember& r = TheParty().members[member];
    // This reverses HeadingTo: the offset runs from the member to P.
    const float dx = px - r.centerX;
    const float dy = py - r.centerY;
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f;
    const float angle = AngleFromDelta(dx, dy);
    return angle >= BATTLE_PI ? -BATTLE_PI : angle;
}

int FindNearestMember(float px, float py, int excluded)
{
    double distance = 0.0;
    return OrFallback(Nearest(distance, px, py, [excluded](int m) { return m != excluded; }));
}

int FindNearestMemberDist(double& distance, float px, float py)
{
    return OrFallback(Nearest(distance, px, py, [](int) { return true; }));
}

bool IsPartyDown()
{
    return CountAliveMembers() == 0;
}

int CountAliveMembers()
{
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        count += IsMemberUp(m) ? 1 : 0;
    return count;
}

int FindOtherAliveMember(int excluded)
{
    // Returns the lowest index up other than the excluded one, not the nearest.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (m != excluded && IsMemberUp(m))
            return m;
    return Fallback();
}

int ResolveTargetMember(int member)
{
    return IsMemberUp(member) ? member : FindOtherAliveMember(member);
}

int FindFarthestMember(float px, float py)
{
    // Starting below 0 lets a member at distance 0 win. Only a strictly larger distance replaces
    // the best, so ties keep the lower index.
    double farthest = -1.0;
    int found = kNone;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        if (!IsMemberUp(m))
            continue;
        const double d = DistanceSqToMember(m, px, py);
        if (d > farthest) {
            farthest = d;
            found = m;
        }
    }
    return OrFallback(found);
}

double DistanceSqToMember(int member, float px, float py)
{
    const BattleMember& r = TheParty().members[member];
    // Knock-out is not checked here, and the offset is computed in double.
    const double dx = static_cast<double>(r.centerX) - static_cast<double>(px);
    const double dy = static_cast<double>(r.centerY) - static_cast<double>(py);
    return dx * dx + dy * dy;
}

int CountMembersInState2()
{
    int count = 0;
    // Records in the magic action count whether knocked out or not.
    for (const BattleMember& r : TheParty().members)
        count += r.Action() == ACTION_MAGIC ? 1 : 0;
    return count;
}

bool FindMemberWithAilment40000(int& member)
{
    constexpr int kTargetMark = 18;
    // Scans in index order and leaves member untouched when no member up carries effect 18.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (IsMemberUp(m) && TheParty().HasEffect(m, kTargetMark)) {
            member = m;
            return true;
        }
    return false;
}

bool IsMemberInFacing(int member, float px, float py, int direction)
{
    return ValidDirection(direction) && InRegion(member, px, py, kFacing[direction]);
}

int MarkMembersInFacing(std::uint8_t marks[3], float px, float py, int direction)
{
    return MarkByDirection(marks, px, py, direction, kFacing);
}

int FindNearestMemberInFacing(double& distance, float px, float py, int direction)
{
    // The result alone cannot tell none from member 0; distance stays at MEMBER_SEARCH_BOUND only
    // when none was found.
    const int nearest = Nearest(distance, px, py, [=](int m) { return IsMemberInFacing(m, px, py, direction); });
    // Callers read 0 as "none".
    return nearest == kNone ? 0 : nearest;
}

int MarkMembersInQuarterA(std::uint8_t marks[3], float px, float py, int direction)
{
    return MarkByDirection(marks, px, py, direction, kQuarterBehind);
}

int MarkMembersInHalfA(std::uint8_t marks[3], float px, float py, int direction)
{
    return MarkByDirection(marks, px, py, direction, kHalfInFront);
}

int MarkMembersInHalfB(std::uint8_t marks[3], float px, float py, int direction)
{
    return MarkByDirection(marks, px, py, direction, kHalfBehind);
}

int MarkMembersInQuarterB(std::uint8_t marks[3], float px, float py, int direction)
{
    return MarkByDirection(marks, px, py, direction, kSideQuarters);
}

int MarkMembersInQuarterC(std::uint8_t marks[3], float px, float py)
{
    return Mark(marks, px, py, kAboveOrBelow);
}

int MarkMembersInQuarterD(std::uint8_t marks[3], float px, float py)
{
    return Mark(marks, px, py, kLeftOrRight);
}

int MarkMembersInRadius(std::uint8_t marks[3], float px, float py, double radiusSquared)
{
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const double d = DistanceSqToMember(m, px, py);
        // A member exactly at P is left out and one exactly at the radius is kept. Every entry is
        // written, 0 when unmarked.
        marks[m] = IsMemberUp(m) && d > 0.0 && d <= radiusSquared ? 1 : 0;
        count += marks[m];
    }
    return count;
}
